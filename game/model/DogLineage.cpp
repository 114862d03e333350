/*
 * Builds image names from short form codes and decides which form follows another. A dog's current
 * form comes in as its stand frame name, while nextForm answers with a code, which frames then
 * turns into the three new names. isFormCode, levelOf and formOfStandFrame all rely on the list in
 * allFormCodes, so a new form has to be entered there as well as in nextForm.
 */
#include "game/model/DogLineage.h"

#include <algorithm>

const std::vector<std::string>& DogLineage::allFormCodes() {
    static const std::vector<std::string> codes = {"1",  "2",  "3",  "4",  "A5", "B5", "A6",
                                                   "B6", "A7", "B7", "C7", "D7", "A8", "B8",
                                                   "C8", "D8", "E8", "F8", "G8", "H8"};
    return codes;
}

bool DogLineage::isFormCode(const std::string& code) {
    const std::vector<std::string>& codes = allFormCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

int DogLineage::levelOf(const std::string& code) {
    if (!isFormCode(code)) return 0;
    // The last character of a listed code is its level digit: "B7" gives '7' - '0' = 7. The check
    // above also keeps back() away from an empty string.
    return code.back() - '0';
}

std::string DogLineage::standFrame(const std::string& code) {
    return "dog" + code + "s.png";
}
std::string DogLineage::walkFrame(const std::string& code) {
    return "dog" + code + "w.png";
}
std::string DogLineage::eatFrame(const std::string& code) {
    return "dog" + code + "e.png";
}

DogLineage::Frames DogLineage::frames(const std::string& code) {
    return {{1, standFrame(code)}, {2, walkFrame(code)}, {3, eatFrame(code)}};
}

std::string DogLineage::evolutionImage(const std::string& code) {
    return "shinkaDog" + code + ".png";
}
std::string DogLineage::collectionIcon(const std::string& code) {
    return "z_icon" + code + ".png";
}

std::string DogLineage::formOfStandFrame(const std::string& name) {
    for (const std::string& code : allFormCodes()) {
        if (name == standFrame(code)) return code;
    }
    return {};
}

std::string DogLineage::nextForm(int level, const std::string& currentStandFrame, int a, int b) {
    if (level >= 1 && level <= 4) return std::to_string(level);
    if (level < 5 || level > 8 || a == b) return {};
    const bool byA = a > b;
    switch (level) {
        case 5:
            return byA ? "A5" : "B5";
        case 6:
            return byA ? "A6" : "B6";
        case 7:
            // From level 7 the branch depends on the current form too. With a = 30 and b = 20,
            // "dogB6s.png" leads to "C7", while "dogA6s.png" leads to "A7".
            if (currentStandFrame == standFrame("A6")) return byA ? "A7" : "B7";
            if (currentStandFrame == standFrame("B6")) return byA ? "C7" : "D7";
            return {};
        default:
            if (currentStandFrame == standFrame("A7")) return byA ? "A8" : "B8";
            if (currentStandFrame == standFrame("B7")) return byA ? "C8" : "D8";
            if (currentStandFrame == standFrame("C7")) return byA ? "E8" : "F8";
            if (currentStandFrame == standFrame("D7")) return byA ? "G8" : "H8";
            return {};
    }
}

DogLineage::Frames DogLineage::keepCurrentWhenUndecided(const Frames& next, const Frames& current) {
    auto stand = next.find(1);
    // Both an empty map and an empty stand name count as undecided. Frames built from an empty
    // code do not, because standFrame("") is "dogs.png"; when nextForm returns "", pass an empty
    // map instead.
    if (stand != next.end() && !stand->second.empty()) return next;
    return current;
}
