/*
 * Produces the texts printed for --version and --help: the version string built into the program,
 * and a French usage page with the batch mode's usage text from BatchUsage placed between the
 * windowed options and the exit codes.
 */
#include "app/program_help.h"

#include "driver/batch.h"

namespace nuvek {

std::string ProgramVersion() {
    // The std::string on the left makes + concatenate with NUVEK_VERSION, so the build must define
    // NUVEK_VERSION as a character string.
    return std::string("nuvek919 ") + NUVEK_VERSION + "\n";
}

// The adjacent literals merge into one before the first +, and the std::string from BatchUsage
// then carries the concatenation through the last literal.
std::string ProgramHelp() {
    return "NUVEK919 : suivi de satellites pour radioamateurs.\n"
           "\n"
           "usage: nuvek919 [--root RACINE]\n"
           "       nuvek919 --batch ...    (mode sans fenêtre, voir plus bas)\n"
           "       nuvek919 --help | --version\n"
           "\n"
           "Sans option, le programme ouvre sa fenêtre sur l'installation de l'opérateur,\n"
           "$NUVEK_HOME (par défaut ~/.nuvek919). Au premier lancement, elle est faite à\n"
           "partir de l'installation par défaut livrée avec le programme (share/nuvek919),\n"
           "avec le fuseau horaire de l'ordinateur ; elle n'est jamais écrasée ensuite.\n"
           "  --root: ouvre la fenêtre sur l'installation du répertoire courant, les\n"
           "     lecteurs (C:\\...) de la configuration menant à RACINE.\n"
           "  --help: cette aide. --version: la version du programme.\n"
           "\n"
           "Mode sans fenêtre (scripts) :\n" +
           BatchUsage() +
           "\n"
           "Codes de sortie : 0 réussi, 1 installation ou fichier inutilisable, 2 arguments\n"
           "erronés.\n"
           "Environnement : NUVEK_HOME, répertoire de l'installation de l'opérateur.\n"
           "Voir aussi la page de manuel nuvek919(1).\n";
}

} // namespace nuvek
