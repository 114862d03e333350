#pragma once

#include <map>
#include <string>
#include <vector>

// The twenty forms of a dog and the names of their images. Levels 1 to 4 have
// one form each ("1" to "4"); from level 5 the larger of the food parameters A
// and B picks one of two branches at every step:
//   5: A5 | B5    6: A6 | B6    7: A6 -> A7 | B7, B6 -> C7 | D7
//   8: A7 -> A8 | B8, B7 -> C8 | D8, C7 -> E8 | F8, D7 -> G8 | H8
// (A favours the first of each pair, B the second.)
class DogLineage {
  public:
    // Frame names keyed 1 stand, 2 walk, 3 eat.
    using Frames = std::map<int, std::string>;

    // "1", "2", "3", "4", "A5", "B5", "A6", "B6", "A7" to "D7", "A8" to "H8".
    static const std::vector<std::string>& allFormCodes();
    static bool isFormCode(const std::string& code);
    // The level a form belongs to; 0 for a string that is no form code.
    static int levelOf(const std::string& code);

    // "dog" + code + "s.png" / "w.png" / "e.png".
    static std::string standFrame(const std::string& code);
    static std::string walkFrame(const std::string& code);
    static std::string eatFrame(const std::string& code);
    static Frames frames(const std::string& code);
    // "shinkaDog" + code + ".png", the picture shown during an evolution.
    static std::string evolutionImage(const std::string& code);
    // "z_icon" + code + ".png", the collection-book icon.
    static std::string collectionIcon(const std::string& code);
    // The form whose stand frame is `name`; "" when it is none of the twenty.
    static std::string formOfStandFrame(const std::string& name);

    // The form a dog becomes on entering `level`, from the stand frame of the
    // form it has now and its parameters; "" when no form follows (A equals B
    // from level 5, the current form is not one that leads to `level`, or the
    // level is outside 1 to 8).
    static std::string nextForm(int level, const std::string& currentStandFrame, int a, int b);

    // The frames a dog keeps after an evolution: the next form's when one
    // could be decided, otherwise the ones it has now, so that it never loses
    // its frames.
    static Frames keepCurrentWhenUndecided(const Frames& next, const Frames& current);
};
