#pragma once

#include <string>

#include "engine/scene/Layer.h"

// The strip at the top of the game screen for the dog on show: the evolution
// experience and the satiety as bars with number texts, the meal-ticket count
// and the hint that sharing makes the dog hungry. It also runs the satiety
// countdown: every interval of the dog's level both bars drop one percentage
// point and the result is written back to the store as the dog's satiety and
// provisional satiety. The game screen makes a new one (tag 2, z-order 6)
// whenever the dog on show changes.
//
// The layer always works on the slot on show (the stored back screen); the
// refresh operations take the slot, which the game screen passes as it is.
class ExProgressLayer : public engine::Layer {
  public:
    // Child tags.
    static constexpr int kTagTitle = 0;
    static constexpr int kTagEvolutionFrame = 1;
    static constexpr int kTagEvolutionBar = 2;
    static constexpr int kTagEvolutionText = 3;
    static constexpr int kTagSatietyTitle = 4;
    static constexpr int kTagSatietyFrame = 5;
    static constexpr int kTagSatietyBar = 6;
    static constexpr int kTagSatietyText = 7;
    static constexpr int kTagTicketIcon = 9;
    static constexpr int kTagTicketText = 10;
    static constexpr int kTagHint = 11;
    static constexpr int kTagProvisionalBar = 12;

    static ExProgressLayer* create();
    // A process-wide instance, constructed on first call and never initialised.
    static ExProgressLayer* sharedExProgressLayer();

    bool init() override;
    const char* typeName() const override { return "ExProgressLayer"; }
    // Builds the children for the stored back screen the first time the
    // layer enters the stage.
    void onEnter() override;
    void update(float dt) override;

    // Builds and fills the children for `slot`.
    void createEvolutionBarWithSatietyBarToTitle(int slot);
    // Refreshes the satiety bar and text and the evolution bar and text from
    // the store; a satiety above 99 is written back as 100.
    void updateEvolutionBarWithSatietyBar(int slot);
    // Refreshes the hidden provisional bar from the store.
    void updateProvisionalSatietyBar(int slot);

    // Percentages of the slot's values against its level's table entry; they
    // record what they read. Any slot but 0, 1 and 2 gives 0 and reads nothing.
    float getNowEvolutionPercent(int slot);
    float getNowSatietyPercent(int slot);
    float getNowProvisionalSatietyPercent(int slot);

    // The two steps of the countdown, run by the scheduler.
    void getProvisionalSatietyPercentDown(float dt);
    void getSatietyPercentDown(float dt);

    // What the layer last read or computed.
    const std::string& getEvolutionText() const { return evolutionText_; }
    const std::string& getSatietyText() const { return satietyText_; }
    const std::string& getTicketText() const { return ticketText_; }
    int getExperience() const { return experience_; }
    int getThreshold() const { return threshold_; }
    int getSatiety() const { return satiety_; }
    int getSatietyScale() const { return satietyScale_; }
    int getProvisional() const { return provisional_; }
    // The countdown interval chosen when the layer was initialised.
    float getCountdownInterval() const { return countdownInterval_; }

  private:
    std::string evolutionText_;
    std::string satietyText_;
    std::string ticketText_;
    int experience_ = 0;
    int threshold_ = 0;
    int satiety_ = 0;
    int satietyScale_ = 0;
    int provisional_ = 0;
    float countdownInterval_ = 0;
};
