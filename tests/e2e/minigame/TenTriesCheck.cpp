// Checks the output of ten_tries.txt: every try paid what the height where
// the thumb stopped is worth and showed the matching score, and the round
// ended on a new game screen with the game locked and the tickets added.
//
//   minigame_ten_tries_check OUTPUT_FILE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Payout {
    int tickets;
    const char* image;
};

// The slider's zones, bottom up; a shared bound belongs to the lower zone.
Payout payoutAt(double y) {
    const struct {
        double from, to;
        int tickets;
    } zones[] = {{0, 36, 100},    {36, 99, 50},  {99, 140, 0},   {140, 155, 500}, {155, 237, 0},
                 {237, 252, 500}, {252, 295, 0}, {295, 360, 50}, {360, 387, 100}};
    for (const auto& z : zones) {
        if (y >= z.from && y <= z.to) {
            switch (z.tickets) {
                case 50:
                    return {50, "m_score50.png"};
                case 100:
                    return {100, "m_score100.png"};
                case 500:
                    return {500, "m_score500.png"};
                default:
                    return {0, "m_score0.png"};
            }
        }
    }
    return {0, "m_score0.png"};
}

class Checker {
  public:
    explicit Checker(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    int failures() const { return failures_; }

    void fail(const std::string& what) {
        std::cerr << "minigame e2e: " << what << "\n";
        ++failures_;
    }

    // Moves to the line after the next one equal to `marker`.
    bool seek(const std::string& marker) {
        for (; at_ < lines_.size(); ++at_) {
            if (lines_[at_] == marker) {
                ++at_;
                return true;
            }
        }
        fail("no line \"" + marker + "\"");
        return false;
    }

    // The first line from here that matches `pattern`, its groups in `match`;
    // the search stops at the next echo marker `stop` (a line equal to it).
    bool find(const std::regex& pattern, std::smatch* match, const std::string& stop = "") {
        for (std::size_t i = at_; i < lines_.size(); ++i) {
            if (!stop.empty() && lines_[i] == stop) break;
            if (std::regex_search(lines_[i], *match, pattern)) {
                at_ = i + 1;
                return true;
            }
        }
        return false;
    }

    // The value of `KEY=VALUE` from the next such line.
    std::string stored(const std::string& key) {
        std::smatch m;
        if (!find(std::regex("^" + key + "=(.*)$"), &m)) {
            fail("no stored " + key);
            return "";
        }
        return m[1];
    }

    int count(const std::string& needle) const {
        int n = 0;
        for (std::size_t i = at_; i < lines_.size(); ++i) n += lines_[i] == needle ? 1 : 0;
        return n;
    }

  private:
    std::vector<std::string> lines_;
    std::size_t at_ = 0;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FILE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 2;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Checker c(std::move(lines));

    if (!c.seek("start")) return 1;
    const int start = std::stoi("0" + c.stored("Currency"));
    if (!c.seek("open")) return 1;
    std::smatch m;
    if (!c.find(std::regex("^8 Label .* text=\"10\""), &m)) c.fail("the tries label does not show 10");

    const std::regex thumb(R"re(^\s+3 Sprite pos=\(([-0-9.]+),([-0-9.]+)\).*image="m_Thumb.png")re");
    const std::regex score(R"re(^\s+5 Sprite .*image="(m_score[0-9]+\.png)")re");
    int tickets = start;
    int paidInAll = 0;
    for (int t = 1; t <= 10; ++t) {
        const std::string name = "try " + std::to_string(t);
        const std::string next = t < 10 ? "try " + std::to_string(t + 1) : "back";
        if (!c.seek(name)) return 1;
        // The slider's children print by z-order: the score sprite before the thumb.
        std::smatch shown;
        const bool scored = c.find(score, &shown, next);
        if (!c.find(thumb, &m, next)) {
            c.fail(name + ": no thumb in the slider");
            continue;
        }
        const double y = std::stod(m[2]);
        const Payout expected = payoutAt(y);
        if (!scored) {
            c.fail(name + ": no score sprite");
        } else if (shown[1] != expected.image) {
            c.fail(name + ": stopped at y " + std::to_string(y) + " shows " + shown[1].str() + ", not " +
                   expected.image);
        }
        const int now = std::stoi("0" + c.stored("Currency"));
        if (now - tickets != expected.tickets) {
            c.fail(name + ": stopped at y " + std::to_string(y) + " paid " + std::to_string(now - tickets) +
                   ", not " + std::to_string(expected.tickets));
        }
        paidInAll += now - tickets;
        tickets = now;
    }

    if (!c.seek("back")) return 1;
    if (!c.find(std::regex("^255 GameScene "), &m, "host"))
        c.fail("the game screen is not on show after the round");
    if (c.stored("MiniGameFlug") != "false") c.fail("the game is not locked");
    if (c.stored("MiniGameCount") != "10") c.fail("the tries are not restored to 10");
    const int lock = std::stoi("0" + c.stored("MiniGameTime"));
    if (lock < 590 || lock > 600) c.fail("the lock has " + std::to_string(lock) + " s, not about 600");
    if (c.stored("MiniGameDiarogFlug") != "true") c.fail("the game-available dialog is not due");
    const int final = std::stoi("0" + c.stored("Currency"));
    if (final != start + paidInAll)
        c.fail("the tickets on the game screen are not the start plus the payouts");

    if (!c.seek("host")) return 1;
    const std::string play = "sendEvent \"げいむ画面\" \"げいむ_「うごく、とまる」ボタン\"";
    const std::string back = "sendEvent \"げいむ画面\" \"げいむ_「もどる」ボタン\"";
    if (c.count(play) != 10) c.fail("not ten Play events: " + std::to_string(c.count(play)));
    if (c.count(back) != 1) c.fail("not one Back event: " + std::to_string(c.count(back)));

    if (c.failures() == 0) std::printf("ten tries paid %d tickets in all\n", paidInAll);
    return c.failures() == 0 ? 0 : 1;
}
