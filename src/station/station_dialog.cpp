/*
 * Runs the station settings dialog as a chain of message and input boxes: a summary, then, on Yes,
 * the call sign, position, altitude, minimum elevation, UTC offset, packet program, start delay
 * and rotor link. The position answers are gathered into Answers and written into the Station only
 * by TakeAnswers at the end. The packet, delay and rotor questions change the Station and menus as
 * they are answered. TakeAnswers then rebuilds the engine's station, redraws, and saves if asked;
 * coordinates outside the Earth's range start the whole dialog again. Helpers read and write
 * coordinate answers and derive the packet program's name from its directory.
 */
#include "station/station_dialog.h"

#include "core/calendar.h"
#include "core/format.h"
#include "core/locator_math.h"
#include "core/observer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace nuvek {

namespace {

std::string_view Trim(std::string_view s) {
    // Casting to unsigned char keeps isspace defined for accented bytes above 127.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool Digits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Numbers in prompts and defaults, without the leading blank of printed numbers.
std::string Plain(double value) {
    return NumberFileText(value);
}

bool HasPacketDirectory(const Station& s) {
    // "continuer" is the stored mark for no packet program, so it counts as no directory.
    return !s.packetProgramPath.empty() && s.packetProgramPath != "continuer";
}

const std::string kHelp = joinLines(
    {"Trois groupes de 2 chiffres séparés par", "deux points pour les degrés sexagésimaux",
     "(éventuellement 3 chiffres pour les degrés)", "Ex : 101:01:01",
     "ou 3 décimales pour les degrés decimaux", "Ex : 1.041", "Merci"});

void ShowHelp(Dialogs& dialogs) {
    dialogs.message(kHelp, kStationDialogTitle);
}

enum class AnswerKind { Text, Altitude, Elevation, UtcOffset };

// Numbers within what the station file takes back at the next start.
bool Readable(const std::string& answer, AnswerKind kind) {
    // Text answers take anything; a number must first pass IsNumberText, then its range.
    if (kind == AnswerKind::Text) return true;
    if (!IsNumberText(answer)) return false;
    const double value = ReadNumber(answer);
    switch (kind) {
    case AnswerKind::Altitude:
        return value >= -1000 && value <= 10000;
    case AnswerKind::Elevation:
        return std::abs(value) <= 90;
    default:
        return std::abs(UtcOffsetHours(answer)) <= 24;
    }
}

// Asks until the answer is not empty; one that cannot be read as wanted shows the help
// text before the box comes again.
std::string AskUntilAnswered(Dialogs& dialogs, const std::string& prompt,
                             const std::string& defaultText, AnswerKind kind) {
    for (;;) {
        std::string answer(Trim(dialogs.input(prompt, kStationDialogTitle, defaultText)));
        // An empty answer brings the box back without the help text; only a non-empty unreadable
        // answer shows it. The loop ends only on a readable answer.
        if (answer.empty()) continue;
        if (Readable(answer, kind)) return answer;
        ShowHelp(dialogs);
    }
}

double AskCoordinate(Dialogs& dialogs, double current, bool longitude) {
    const std::string now = DegreeMinuteSecondText(current, "#00");
    const std::string prompt =
        longitude ? joinLines({"Longitude actuelle :", "  " + now, "", "Entrez la nouvelle",
                               "Longitude :", "en dg:min:sec", "ex : 101:25:09",
                               "ou en dg décimaux", "ex : 1.041",
                               "Valeur =", "-Négative vers l'Est", "-Positive vers l'Ouest"})
                  : joinLines({"Latitude actuelle :", "  " + now, "", "Entrez la nouvelle",
                               "Latitude :", "en dg:min:sec", "ex : -25:35:65", "ou en dg décimaux",
                               "ex : 46.479", "Valeur =", "-Négative vers le Sud",
                               "-Positive vers le Nord"});
    for (;;) {
        // The default is the present value in the dd:mm:ss form that ReadCoordinateAnswer reads,
        // so OK keeps it.
        const std::string answer =
            dialogs.input(prompt, kStationDialogTitle, CoordinateAnswerText(current));
        // Unlike AskUntilAnswered, an empty answer also shows the help, since ReadCoordinateAnswer
        // refuses it.
        if (auto value = ReadCoordinateAnswer(answer, longitude)) return *value;
        ShowHelp(dialogs);
    }
}

// The answers that are taken only at the end, against the station's present values.
struct Answers {
    std::string callSign;
    // West positive, as the station stores it; the prompts ask for negative values to the east.
    double longitude = 0;
    double latitude = 0;
    // Kept as the typed text so TakeAnswers can compare it with Plain of the present value and
    // leave an unchanged value untouched.
    std::string altitude;
    std::string minElevation;
    std::string utcOffset;
};

Answers AskPosition(Dialogs& dialogs, const Station& s) {
    Answers a;
    // The call sign is stored in upper case, whatever was typed.
    a.callSign = AsciiUpper(
        AskUntilAnswered(dialogs,
                         joinLines({"Indicatif actuel :", s.callSign, "", "Entrez le nouvel",
                                    "Indicatif. ", "Sinon faire [Enter] ou", "Clickez sur [OK]."}),
                         s.callSign, AnswerKind::Text));
    // The present coordinates by default, replaced either from the locator or from the two
    // coordinate boxes.
    a.longitude = s.longitude;
    a.latitude = s.latitude;
    const std::string locatorPrompt =
        joinLines({"QTH-Locator actuel:", "     " + s.locator, "", "Pour le modifier,",
                   "entrez 6 caractères.", "Ex: JN56KL", "", "Si vous ignorez votre", "QTH-Locator",
                   "faites [Enter] ou", "clickez sur [OK]."});
    for (;;) {
        const std::string answer =
            AsciiUpper(Trim(dialogs.input(locatorPrompt, kStationDialogTitle, s.locator)));
        // Keeping the present locator (OK on the default) leads to the coordinate boxes; a new
        // valid locator replaces both coordinates and skips them. Any other answer, including 6
        // characters that form no locator, brings the box back.
        if (answer == s.locator) {
            a.longitude = AskCoordinate(dialogs, s.longitude, true);
            a.latitude = AskCoordinate(dialogs, s.latitude, false);
            break;
        }
        if (answer.size() != 6) continue;
        if (const auto point = LocatorToCoordinates(answer)) {
            // The locator conversion gives an east-positive longitude, hence the sign change into
            // the station's west-positive value.
            a.longitude = -point->longitudeEastDeg;
            a.latitude = point->latitudeDeg;
            break;
        }
    }
    a.altitude = AskUntilAnswered(
        dialogs,
        joinLines({"Altitude actuelle", "de votre Antenne:", "  " + Plain(s.antennaAltitude) + " m",
                   "", "Entrez la", "Nouvelle Altitude", "de votre Antenne:"}),
        Plain(s.antennaAltitude), AnswerKind::Altitude);
    a.minElevation = AskUntilAnswered(
        dialogs,
        joinLines({"Elévation mini. actuelle:", "  " + Plain(s.captureMinElevation) + " dg", "",
                   "Entrez la", "nouvelle élévation mini.:"}),
        Plain(s.captureMinElevation), AnswerKind::Elevation);
    a.utcOffset = AskUntilAnswered(
        dialogs,
        joinLines({"Décalage horaire actuel", s.utcOffset + " h", "", "Entrez le nouveau",
                   "Décalage horaire", "Heure U.T.C. - Heure locale"}),
        s.utcOffset, AnswerKind::UtcOffset);
    return a;
}

void AskPacketProgram(Program& program, Dialogs& dialogs) {
    Station& s = program.station;
    std::string directory;
    if (HasPacketDirectory(s)) {
        directory = dialogs.input(
            joinLines({"Vous utilisez " + PacketProgramName(s),
                       "qui est situé dans :", "    " + AsciiUpper(s.packetProgramPath),
                       "Si cette info est fausse,", "entrez le répertoire", "Ex: D:\\WINPACK",
                       "ou: D:\\TPK182 ", "Faites [Annuler] pour", "supprimer l'utilisation",
                       "ou [OK] pour confirmer."}),
            kStationDialogTitle, s.packetProgramPath);
    } else {
        // OK gives back the present value ("continuer"): no packet program still.
        directory = dialogs.input(
            joinLines({"Vous n'utilisez pas le", "Packet.Si vous voulez", "l'utiliser,entrez le",
                       "répertoire d'accès.", "Ex.:[C:\\WINPACK]", "ou :[C:\\TPK182]",
                       "Sinon,faire [OK]", "ou [Annuler.]"}),
            kStationDialogTitle, s.packetProgramPath);
    }
    directory = std::string(Trim(directory));
    // No directory is kept as "continuer", which the start-up does not ask about again.
    s.packetProgramPath = directory.empty() ? "continuer" : directory;
    const std::string name = PacketProgramName(s);
    // An empty name with no directory hides the menu and stops. A directory of three characters or
    // fewer names no program but still goes on, and sets the folder to "rien".
    if (name.empty()) {
        program.menus.setVisible("programmes", false);
        if (!HasPacketDirectory(s)) return;
    }
    if (name == "TPK") {
        // The BBS is asked only for TPK, and an empty answer is not accepted.
        for (;;) {
            std::string bbs = std::string(Trim(dialogs.input(
                joinLines({"Vous utilisez le BBS ", "    " + s.bbsName, "Faites [OK] pour",
                           "confirmer ou entrez le", "nouveau BBS."}),
                "PACKET", s.bbsName)));
            if (bbs.empty()) continue;
            s.bbsName = bbs;
            break;
        }
    }
    // The bulletin folder follows the program, and the programmes menu is shown only for WINPACK.
    s.bulletinFolder = name == "WINPACK" ? "BULLS" : name == "TPK" ? "LISTES" : "rien";
    program.menus.setVisible("programmes", name == "WINPACK");
}

void AskStartDelay(Station& s, Dialogs& dialogs) {
    // Any startDelay other than "tempo" counts as untimed. Any answer other than the default text
    // switches the delay the other way.
    if (s.startDelay != "tempo") {
        const std::string answer = dialogs.input(
            joinLines({"Le lancement n'est", "pas temporisé.", "Faites [Annuler] pour",
                       "temporiser à 15 sec.", "ou [OK] pour confirmer."}),
            kStationDialogTitle, "notempo");
        s.startDelay = answer != "notempo" ? "tempo" : "notempo";
    } else {
        const std::string answer = dialogs.input(
            joinLines({"Le lancement est", "temporisé de 15 sec.", "Faites [Annuler] pour",
                       "supprimer la tempo", "ou [OK] pour confirmer"}),
            kStationDialogTitle, "tempo");
        if (answer != "tempo") s.startDelay = "notempo";
    }
}

// The rotor link and the antenna: on, the answer's number decides (Cancel turns it off);
// off, Cancel turns it on.
short AskSwitch(Dialogs& dialogs, short current, std::initializer_list<std::string_view> on,
                std::initializer_list<std::string_view> off) {
    if (current == 1) {
        const std::string answer = dialogs.input(joinLines(on), kStationDialogTitle, "1");
        // Only an answer reading as exactly 1 keeps it on; any other answer switches it off.
        return ReadNumber(answer) == 1 ? 1 : 0;
    }
    // Off, only an empty answer turns it on; OK on the default "0", or any other text, keeps it
    // off.
    return dialogs.input(joinLines(off), kStationDialogTitle, "0").empty() ? 1 : 0;
}

void AskRotor(Program& program, Dialogs& dialogs, StationDialogView& view) {
    Station& s = program.station;
    s.rotorConnected =
        AskSwitch(dialogs, s.rotorConnected,
                  {"La télécommande", "est connectée.", "Faites [Annuler] pour", "la supprimer",
                   "ou [OK] pour confirmer."},
                  {"La télécommande n'est", "pas connectée.", "Faites [Annuler] pour",
                   "la connecter", "ou [OK] pour confirmer."});
    s.antennaFlipped =
        AskSwitch(dialogs, s.antennaFlipped,
                  {"L'antenne est", "basculée à", "180 degrés.", "Faire [Annuler] pour",
                   "position normale", "ou [OK) pour confirmer."},
                  {"L'antenne n'est", "pas basculée à", "180 degrés.", "Faire [Annuler] pour",
                   "la basculer", "ou [OK] pour confirmer."});
    // The menu check, the test entry and the caption follow the new flags at once, before the save
    // question.
    const bool connected = s.rotorConnected == 1;
    program.menus.setChecked("telecommande", connected);
    program.menus.setEnabled("testrotor", connected);
    view.setRotorMenuCaption(!connected              ? "&Télécommande non connectée"
                             : s.antennaFlipped == 1 ? "&Télécommande connectée antenne basculée."
                                                     : "&Télécommande connectée antenne normale.");
}

// The station's locator, once its coordinates are within the Earth; false after the
// message when they are not.
bool TakeStationLocator(Program& program, Dialogs& dialogs) {
    Station& s = program.station;
    // The coordinates are range-checked before StationLocator is called; StationLocator can still
    // return no value, which gets the same message.
    const auto locator = std::abs(s.longitude) > 180 || std::abs(s.latitude) > 90
                             ? std::nullopt
                             : StationLocator(s.longitude, s.latitude);
    if (!locator) {
        dialogs.message(joinLines({"Réfléchissez!! vous devez vous limiter",
                                   "à + ou - 180 degrés de Longitude !!",
                                   "et à + ou - 90 degrés de Latitude !!"}),
                        kStationDialogTitle);
        return false;
    }
    s.locator = *locator;
    return true;
}

// False when the coordinates were out of range and the dialog ran again to its end.
bool TakeAnswers(StationDialogContext c, const Answers& a, bool save) {
    Station& s = c.program.station;
    // The clock is redrawn only when the offset text changed.
    if (a.utcOffset != s.utcOffset) {
        s.utcOffset = a.utcOffset;
        c.view.redrawClock();
    }
    s.callSign = a.callSign;
    bool moved = false;
    // 0.0003° is just over one second of arc (1/3600 = 0.000278°). A coordinate accepted from its
    // dd:mm:ss default differs by less than that, so it is not taken as a move and the maps are
    // not redrawn.
    if (std::abs(a.longitude - s.longitude) > 0.0003) {
        s.longitude = static_cast<float>(a.longitude);
        moved = true;
    }
    if (std::abs(a.latitude - s.latitude) > 0.0003) {
        s.latitude = static_cast<float>(a.latitude);
        moved = true;
    }
    if (a.altitude != Plain(s.antennaAltitude))
        s.antennaAltitude = static_cast<short>(RoundEven(ReadNumber(a.altitude)));
    if (a.minElevation != Plain(s.captureMinElevation))
        s.captureMinElevation = ReadNumber(a.minElevation);
    // The new values are already in the Station here, so the rerun's summary shows the
    // out-of-range coordinates to be corrected.
    if (!TakeStationLocator(c.program, c.dialogs)) {
        // Out of the Earth's range: everything is asked again; that run finishes the work.
        StationDialog(c);
        return false;
    }
    // The engine gets a station prepared from the updated values before anything is redrawn.
    c.program.engine.station = PrepareStation(s);
    c.view.redrawStationBand();
    if (save) c.view.writeStationFile();
    // The maps are redrawn only after a coordinate really changed.
    if (moved) c.view.drawMaps();
    c.view.applyDisplayType();
    return true;
}

} // namespace

std::optional<double> ReadCoordinateAnswer(std::string_view raw, bool longitude) {
    const std::string_view text = Trim(raw);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        const std::size_t point = text.find('.');
        // The decimal form needs at least three characters after the point: "1.041" is read, while
        // "1.04" and "12" are refused.
        if (point == std::string_view::npos || text.size() - point - 1 < 3) return std::nullopt;
        if (!IsNumberText(text)) return std::nullopt;
        return ReadNumber(text);
    }
    // Form dd:mm:ss, the colon at position p (counted from 1) beyond 2 and five characters
    // after it.
    const std::size_t p = colon + 1;
    // The colon form needs at least two characters before the first colon and exactly five after
    // it, the third of which is a colon.
    if (p <= 2 || text.size() - p != 5 || text[colon + 3] != ':') return std::nullopt;
    std::string_view degrees = text.substr(0, colon);
    if (degrees.front() == '-' || degrees.front() == '+') degrees.remove_prefix(1);
    // More degree digits than the coordinate can have is a typing error, not a value to
    // read from its last digits.
    if (!Digits(degrees) || degrees.size() > (longitude ? 3U : 2U)) return std::nullopt;
    const std::string_view minutes = text.substr(colon + 1, 2);
    const std::string_view seconds = text.substr(colon + 4, 2);
    if (!Digits(minutes) || !Digits(seconds)) return std::nullopt;
    // "101:25:09" gives (101·3600 + 25·60 + 9) / 3600 = 101.4192°. Minutes and seconds are only
    // checked to be two digits, so the prompt's "-25:35:65" reads as -25.6014°.
    const double value =
        (ReadNumber(degrees) * 3600 + ReadNumber(minutes) * 60 + ReadNumber(seconds)) / 3600;
    // The sign comes from the first character, so "-00:30:00" gives -0.5 although its degrees are
    // zero.
    return text.front() == '-' ? -value : value;
}

std::string CoordinateAnswerText(double value) {
    std::string text = DegreeMinuteSecondText(value, "#00");
    // "02°21'05''" -> "02:21:05"
    const std::size_t degree = text.find("°");
    // The length of the degree-sign literal is used, since that character can take more than one
    // byte.
    text.replace(degree, std::string_view("°").size(), ":");
    text.replace(text.find('\''), 1, ":");
    // Drops the two closing apostrophes of the seconds.
    text.resize(text.size() - 2);
    // The sign is kept, so that OK on the box keeps the value.
    return (value < 0 ? "-" : "") + text;
}

std::string PacketProgramName(const Station& station) {
    const std::string& path = station.packetProgramPath;
    // Paths of three characters or fewer, such as a bare "D:\", name no program.
    if (path.empty() || path == "continuer" || path.size() <= 3) return {};
    // The first three characters are taken as the drive: "D:\TPK182\" gives "TPK182" and then
    // "TPK", while "C:\WINPACK" gives "WINPACK".
    std::string dir = path.substr(3);
    while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/'))
        dir.pop_back();
    std::size_t slash = dir.find_last_of("\\/");
    std::string name = AsciiUpper(slash == std::string::npos ? dir : dir.substr(slash + 1));
    return name.rfind("TPK", 0) == 0 ? "TPK" : name;
}

std::string StationSummaryText(const Station& s) {
    const CoordinateTextPair texts = CoordinateTexts(s.longitude, s.latitude, 2);
    std::string text = joinLines(
        {"1-Station = " + s.callSign, "    Longitude " + texts.longitude,
         "    Latitude    " + texts.latitude, "    QTHlocator  : " + s.locator,
         "    Altitude Antenne: " + NumberText(static_cast<double>(s.antennaAltitude)) + " m",
         "    Elévation mini.  : " + NumberText(s.captureMinElevation) + " dg.",
         "    Décalage horaire: " + s.utcOffset + " h"});
    const std::string name = PacketProgramName(s);
    if (!name.empty()) {
        text += joinLines({"", "2-Vous utilisez " + name + " qui est",
                           "    situé dans :" + AsciiUpper(s.packetProgramPath)});
        if (name == "TPK") text += joinLines({"", "    avec " + s.bbsName + " comme BBS."});
    } else {
        text += joinLines({"", "2-Vous n'utilisez ni WINPACK,ni TPK."});
    }
    // Any startDelay other than "tempo" is summarised as untimed.
    text += joinLines({"", std::string("3-Démarrage ") +
                               (s.startDelay == "tempo" ? "temporisé" : "non temporisé")});
    if (s.rotorConnected == 1)
        text +=
            joinLines({"", "4-Télécommande connectée",
                       s.antennaFlipped == 1 ? "    antenne basculée." : "    antenne normale."});
    else
        text += joinLines({"", "4-Télécommande antenne déconnectée."});
    return text + joinLines({"", "", "Voulez-vous modifier ces données?"});
}

void StationDialog(StationDialogContext c) {
    Program& program = c.program;
    const Answer change =
        c.dialogs.message(StationSummaryText(program.station), kStationDialogTitle,
                          DialogButtons::YesNo, DialogIcon::Question, 2);
    // Declining still recomputes the locator; out-of-range coordinates bring the summary back
    // until they are corrected.
    if (change != Answer::Yes) {
        if (!TakeStationLocator(program, c.dialogs)) {
            StationDialog(c);
            return;
        }
        c.view.redrawMapsAndTables();
        return;
    }
    // Changes are refused while storage runs or while the "listeacces" menu is checked; both cases
    // return before any question.
    if (program.run.storageOn) {
        c.dialogs.message("Au préalable arrêtez le stockage!",
                          "Mise à jour des paramètres de la station", DialogButtons::Ok,
                          DialogIcon::Exclamation);
        return;
    }
    if (program.menus.checked("listeacces")) {
        c.dialogs.message(joinLines({"Pour modifier,passez", "en mode Tempsréel."}),
                          kStationDialogTitle, DialogButtons::Ok, DialogIcon::Information);
        return;
    }
    // By the time the save question comes, the packet, start-delay and rotor answers have already
    // changed the station and menus, whatever its answer; only the position answers still wait in
    // Answers.
    const Answers answers = AskPosition(c.dialogs, program.station);
    AskPacketProgram(program, c.dialogs);
    AskStartDelay(program.station, c.dialogs);
    AskRotor(program, c.dialogs, c.view);
    const Answer save =
        c.dialogs.message(joinLines({"Voulez-vous sauvegarder", "ces nouvelles données?",
                                     "Si 'oui' vous perdez les", "anciennes références."}),
                          "Votre choix", DialogButtons::YesNo, DialogIcon::None, 2);
    // TakeAnswers returns false after running the dialog again, and the caller then skips its own
    // redraw.
    if (TakeAnswers(c, answers, save == Answer::Yes)) c.view.redrawMapsAndTables();
}

void OpenStationMenu(const Program& program, Dialogs& dialogs) {
    // This only warns; nothing here stops the menu from opening.
    if (program.run.storageOn)
        dialogs.message("Au préalable arrêtez le stockage!", "Non autorisé", DialogButtons::Ok,
                        DialogIcon::Exclamation);
}

} // namespace nuvek
