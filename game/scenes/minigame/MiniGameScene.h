#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/model/MiniGameRules.h"

// The slider mini game: a dog-faced thumb runs up and down a gauge from Play
// to Stop, and the height where it stops pays out meal tickets by zone. Ten
// tries a round; after the tenth the game locks for 600 seconds and the player
// goes back to a new game screen. Back leaves at any time between tries; the
// tries left are kept for the next visit.
//
// Tree: background (tag 0) > board (tag 1) > tries plate 7, tries label 8,
// slider 2 > thumb 3 and the score sprite 5, play toggle menu 4, back menu 6.
class MiniGameScene : public engine::Layer {
  public:
    static constexpr int kTagBackground = 0;
    static constexpr int kTagBoard = 1;
    static constexpr int kTagSlider = 2;
    static constexpr int kTagThumb = 3;
    static constexpr int kTagPlayMenu = 4;
    static constexpr int kTagScoreSprite = 5;
    static constexpr int kTagBackMenu = 6;
    static constexpr int kTagTriesPlate = 7;
    static constexpr int kTagTriesLabel = 8;

    // Tries of a round, and the lock after the last one.
    static constexpr int kTriesPerRound = MiniGameRules::kPlays;
    static constexpr int kLockSeconds = MiniGameRules::kLockSeconds;
    // One leg of the thumb's run, and the wait from Stop to the end of the try.
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kTryEndSeconds = 3.5f;
    // The thumb runs between H - kTravel and H, H the slider's height.
    static constexpr float kTravel = 387;

    // Score indices, the argument of getCurrencyDictObject (0, 50, 100, 500 tickets).
    enum ScoreIndex { kScore0 = 0, kScore50 = 1, kScore100 = 2, kScore500 = 3 };

    // What a stop at one height gives: the score index, the seconds of star
    // particles (0: none) and the effect played ("" for a height outside
    // every zone).
    struct Zone {
        float from;
        float to;
        int scoreIndex;
        float starSeconds;
        const char* sound;
    };
    // The first zone whose closed range holds `y` (a height inside the
    // slider); a height outside every zone scores 0 without a sound.
    static Zone zoneForHeight(float y);
    // "m_score0.png" ... "m_score500.png" for score index 0 ... 3.
    static const char* scoreImage(int scoreIndex);

    // A new scene holding a new mini-game layer.
    static engine::Scene* createMiniGame();
    static MiniGameScene* create();

    bool init() override;
    const char* typeName() const override { return "MiniGameScene"; }
    void onEnter() override;

    // Builds the screen and records the thumb's rest position.
    void createMiniGameSpriteSlider();
    // The play toggle: Play starts a try, Stop ends it.
    void startedOrStop(engine::Ref* sender);
    void startAnimationLoop();
    void stopAnimation();
    // Scores a stop at `position` (the thumb's, inside the slider) and pays out.
    void stopAnimationCallPosition(engine::Vec2 position, engine::Node* thumb);
    void doScoreSpriteAnimation(int scoreIndex);
    // End of a try, 3.5 s after the stop.
    void callFuncStop();
    // Back: to a new game screen through a 1.0 s cross-fade.
    void closeToMiniGameScene();

    // ---- Read access for tests ----------------------------------------------
    const engine::Vec2& getStartPoint() const { return startPoint_; }
    bool isRunning() const { return running_; }
    unsigned getLoopSoundId() const { return loopSoundId_; }
    int getTriesLeft() const { return triesLeft_; }
    engine::Node* getBoard() const;
    engine::Node* getSlider() const;
    engine::Node* getThumb() const;

  private:
    // Enables or disables the menu with `tag` on the board.
    void setBoardMenuEnabled(int tag, bool enabled);
    // The play toggle back on its Play image, without calling its action.
    void showPlayImage();
    // One legend column at x: the values of the slider's zones from its top.
    void addLegendColumn(engine::Node* board, float x, float centreY);

    engine::Vec2 startPoint_;
    bool running_ = false;
    unsigned loopSoundId_ = 0;
    int triesLeft_ = 0;
};
