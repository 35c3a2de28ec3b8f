/*
 * Builds the French sentences that downloads report to the user, each from the failing address,
 * host, status or limit.
 */
#include "platform/downloader.h"

namespace nuvek {

std::string UnreachableMessage(const std::string& url) {
    return "Serveur injoignable : " + url;
}
std::string RefusedMessage(const std::string& host) {
    return "Connexion refusée par " + host;
}
std::string HttpErrorMessage(int status, const std::string& url) {
    return "Erreur HTTP " + std::to_string(status) + " sur " + url;
}
std::string TruncatedMessage() {
    return "Téléchargement interrompu : fichier incomplet";
}
std::string TooBigMessage(std::int64_t maxBytes) {
    // The limit is shown in whole mebibytes, rounded down: the default 64 << 20 reads as 64.
    return "Fichier trop volumineux (plus de " + std::to_string(maxBytes >> 20) + " Mo)";
}
std::string TooManyRedirectsMessage() {
    return "Trop de redirections";
}
std::string RedirectRefusedMessage(const std::string& url) {
    return "Redirection refusée vers " + url;
}
std::string TlsErrorMessage(const std::string& detail) {
    return "Erreur TLS : " + detail;
}
std::string SilenceMessage(int silenceMs) {
    // Rounds the silence up to whole seconds, so 1500 ms shows as 2 s and 20000 ms as 20 s.
    return "Aucune réponse depuis " + std::to_string((silenceMs + 999) / 1000) + " s";
}
std::string SchemeRefusedMessage(const std::string& url) {
    return "Adresse refusée (http ou https seulement) : " + url;
}

} // namespace nuvek
