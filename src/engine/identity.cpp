#include "engine/identity.h"

#include <cmath>
#include <string_view>

namespace tramvel {

namespace {

// Each piece with its length, so that none runs into the next.
void AppendPiece(std::string& key, std::string_view piece) {
    key += std::to_string(piece.size());
    key += ':';
    key += piece;
    key += '/';
}

// A number of the place rounded to a millionth of its unit, as an integer text (-0 is 0).
std::string Millionths(double value) {
    const long long n = std::llround(value * 1e6);
    return std::to_string(n == 0 ? 0 : n);
}

} // namespace

std::string StoreyName(const TPolozaj& place) {
    return place.Etaza.empty() ? std::string("Etaža") : place.Etaza;
}

std::string JobKey(const TProjekt& project) {
    std::string key;
    if (!project.BrojProjekta.empty()) {
        AppendPiece(key, "broj");
        AppendPiece(key, project.BrojProjekta);
    } else {
        AppendPiece(key, "naziv");
        AppendPiece(key, project.Projekt);
    }
    return key;
}

std::string BuildingKey(const TProjekt& project) {
    std::string key = JobKey(project);
    AppendPiece(key, project.Gradevina);
    return key;
}

std::string StoreyKey(const TProjekt& project) {
    std::string key = BuildingKey(project);
    AppendPiece(key, StoreyName(project.Polozaj));
    return key;
}

std::string CorbelIdentity(const TProjekt& project, const std::string& label) {
    std::string key = StoreyKey(project);
    AppendPiece(key, label);
    const TPolozaj& p = project.Polozaj;
    if (p.Zadan) {
        double direction = std::isfinite(p.Smjer) ? std::fmod(p.Smjer, 360.0) : 0.0;
        if (direction < 0) direction += 360;
        if (std::llround(direction * 1e6) == 360'000'000LL) direction = 0;
        AppendPiece(key, Millionths(p.X));
        AppendPiece(key, Millionths(p.Y));
        AppendPiece(key, Millionths(direction));
    }
    return key;
}

} // namespace tramvel
