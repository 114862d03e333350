#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <set>

namespace assetgen {

namespace {

// Layout notes, all in design units on the 640 x 1136 area (origin bottom-left):
//
// Screens. "bs1/2/3.png" and "z_bs.png" are centred and full size, so their
// children read like screen coordinates.
//
// Board "m_bs.png" sits at centre + (0, -33) (shop, mini game) or (0, -30)
// (settings) and carries children placed at centre-based coordinates (the
// Back button at y 58 to 71, the tab bar at 675, the slider at 435). 640 x 1070
// puts the board's origin on the screen's, so those numbers are screen
// positions. The board is paper up to y ~740 and clear above it, because the
// screen title (background child, drawn before the board) stands at y 923.
//
// Shop tab pages sit at board (310 + dx, 410) with dx -10 ... -21 and place the
// caption at page y 520 and rows every 110 below. A width of twice the x puts
// the page origin on the board's; a height of 680 lifts the rows by 70 so they
// run from ~y 115 (clear of the Back bar) to the caption at ~620, under the
// tabs (y 643..707). The paper ends under the tabs and the top is clear,
// since the pages are drawn after the tab menu.
//
// Notice panel "sh_inAppChild.png" at the centre with its text at (x - 90,
// y - 300) and its button at (x - 100, y - 480): 460 wide centres the text, 400
// high centres the text-and-button block. "sh_BiginAppChild.png" at board
// (320, 555) holds a block whose centre is at (285, 250) in its space: 570 x 480.
// "ac_gimTicketView.png" has its text at (x - 60, y - 410) centred in 520.
//
// Collection detail "z_infoSp.png": the dog at panel (320, 468), the close
// button at (w/2 + 255, 690 - h), the title at 268 and the text at 138:
// 640 wide centres them and 718 high centres the block from 63 to 655.
// The evolution picture (600 x 700) puts its close button near the top right.
//
// Bars "empBar/expBar/expBar2.png" at x 180 span the 320-wide label box above
// them (x 20..340); the numbers are drawn over the bar's right end.
//
// The mini game's slider is 387 high: the thumb travels from H - 387 to H and
// the score zones cover exactly that range. Title pages are 560 x 600 so that
// the skip and back buttons below them (z 0, y ~220) stay visible.
const std::vector<ImageEntry>& buildImages() {
    static const std::vector<ImageEntry> images = [] {
        std::vector<ImageEntry> v = {
            // Backgrounds and boards.
            {"bs1.png", 640, 1136},
            {"bs2.png", 640, 1136},
            {"bs3.png", 640, 1136},
            {"z_bs.png", 640, 1136},
            {"m_bs.png", 640, 1070},
            // Behind the design area, in the bands of frames taller or wider than 9:16.
            {"backdrop.png", 1136, 1136},
            // Screen titles at centre + (0, 355).
            {"sh_title.png", 440, 92},
            {"m_Title.png", 440, 92},
            {"s_Title.png", 440, 92},
            {"zukan_title.png", 440, 92},
            // Game screen: bars and tickets.
            {"empBar.png", 320, 30},
            {"expBar.png", 320, 30},
            {"expBar2.png", 320, 30},
            {"sh_foodTicketBig.png", 80, 52},
            {"sh_foodTicket.png", 50, 34},
            // Bottom strip: five items with spacing 10 fit in 600.
            {"food_icon.png", 112, 112},
            {"game_icon.png", 112, 112},
            {"game_iconOff.png", 112, 112},
            {"shop_icon.png", 112, 112},
            {"zukan_icon.png", 112, 112},
            {"other_icon.png", 112, 112},
            // Promotion pair at (500, 998), share and arrow row at (318, 828).
            {"btn_kaedemaru.png", 110, 70},
            {"btn_osusume.png", 110, 70},
            {"btn_line.png", 72, 72},
            {"btn_twitter.png", 72, 72},
            {"btn_facebook.png", 72, 72},
            {"btn_osusume2.png", 72, 72},
            {"btn_douga.png", 72, 72},
            {"btn_left.png", 56, 72},
            {"btn_left_off.png", 56, 72},
            {"btb_right.png", 56, 72},
            {"btb_right_off.png", 56, 72},
            {"btn_center.png", 112, 64},
            // Food tray hint beside the table (table at x 20..160).
            {"table_swipe.png", 96, 128},
            // Dialogs.
            {"sh_inAppChild.png", 460, 400},
            {"sh_yesBtn.png", 120, 60},
            {"sh_BiginAppChild.png", 570, 480},
            {"sh_BigbuyBtn.png", 150, 64},
            {"sh_BignoBtn.png", 150, 64},
            {"sh_PlusBtn.png", 64, 56},
            {"sh_MinusBtn.png", 64, 56},
            {"ac_gimTicketView.png", 520, 520},
            {"ac_gim_useBtn.png", 130, 60},
            {"ac_gim_noUseBtn.png", 130, 60},
            {"z_infoClose.png", 70, 70},
            // Shop: tabs, pages, rows.
            {"sh_tab_food.png", 124, 64},
            {"sh_tab_superFood.png", 124, 64},
            {"sh_tab_superFoodSet.png", 124, 64},
            {"sh_tab_gimTicket.png", 124, 64},
            {"sh_tab_dog.png", 124, 64},
            {"sh_food_tabSprite.png", 620, 680},
            {"sh_superFood_tabSprite.png", 614, 680},
            {"sh_superFoodSet_tabSprite.png", 608, 680},
            {"sh_gimTicket_tabSprite.png", 602, 680},
            {"sh_dog_tabSprite.png", 598, 680},
            {"sh_lineBar.png", 500, 8},
            {"sh_footer.png", 480, 110},
            // The buy button ends a row whose description may run to ~444 on the
            // food page; 84 wide it starts clear of it.
            {"sh_buyBtn.png", 84, 48},
            {"z_back.png", 160, 76},
            // Shop item pictures: the names start ~36 right of the picture's centre.
            // The gym packs stand 10 further left, so their pictures are low
            // cards (top 20 above the centre) that keep under the name line.
            {"sh_niku.png", 72, 72},
            {"sh_imomushi.png", 72, 72},
            {"sh_cabetu.png", 72, 72},
            {"sh_kaeru.png", 72, 72},
            {"sh_shinkaigyo.png", 72, 72},
            {"sh_kinpaku.png", 72, 72},
            {"sh_dagashi.png", 72, 72},
            {"sh_oyatu.png", 72, 72},
            {"sh_otanosimi.png", 72, 72},
            {"sh_megamori.png", 72, 72},
            {"sh_goldTicket.png", 76, 40},
            {"sh_goldTicket_motto.png", 76, 40},
            {"sh_goldTicket_sugoi.png", 76, 40},
            {"sh_goldTicket_tyou.png", 76, 40},
            {"sh_wanko.png", 72, 72},
            {"sh_wanko2.png", 72, 72},
            // Mini game.
            {"m_trycountview.png", 270, 80},
            {"m_Slider.png", 90, 387},
            {"m_Thumb.png", 84, 60},
            {"m_PlayBtn.png", 160, 80},
            {"m_StopBtn.png", 160, 80},
            // Score badges of 130 x 52 off the picture's centre (see MiniGameArt).
            {"m_score0.png", 130, 184},
            {"m_score50.png", 250, 124},
            {"m_score100.png", 250, 124},
            {"m_score500.png", 250, 124},
            // Collection book.
            {"z_infoSp.png", 640, 718},
            {"z_infoTitle.png", 40, 40},
            {"z_emp_icon.png", kCollectionIconSize, kCollectionIconSize},
            // Title pages and their buttons.
            {"opening1.png", 560, 600},
            {"opening2.png", 560, 600},
            {"opening3.png", 560, 600},
            {"tutorial1.png", 560, 600},
            {"tutorial2.png", 560, 600},
            {"tutorial3.png", 560, 600},
            {"tutorial4.png", 560, 600},
            {"and_tutorial4.png", 560, 600},
            {"tutorial5.png", 560, 600},
            {"tutorial6.png", 560, 600},
            {"previousBtn.png", 70, 120},
            {"nextBtn.png", 70, 120},
            {"skipBtn.png", 160, 76},
            // Settings.
            {"s_SW_on1.png", 110, 56},
            {"s_SW_on2.png", 110, 56},
            {"s_SW_off1.png", 110, 56},
            {"s_SW_off2.png", 110, 56},
            {"s_SW_onoff.png", 120, 84},
            // Texture of "Star.plist".
            {"star.png", 64, 64},
        };
        for (const std::string& code : formCodes()) {
            v.push_back({"shinkaDog" + code + ".png", kEvolutionPictureWidth, kEvolutionPictureHeight});
            v.push_back({"z_icon" + code + ".png", kCollectionIconSize, kCollectionIconSize});
        }
        return v;
    }();
    return images;
}

}  // namespace

const std::vector<std::string>& formCodes() {
    static const std::vector<std::string> codes = {"1",  "2",  "3",  "4",  "A5", "B5", "A6",
                                                   "B6", "A7", "B7", "C7", "D7", "A8", "B8",
                                                   "C8", "D8", "E8", "F8", "G8", "H8"};
    return codes;
}

const std::vector<ImageEntry>& imageManifest() {
    return buildImages();
}

const std::vector<SheetEntry>& sheetManifest() {
    static const std::vector<SheetEntry> sheets = [] {
        // Levels 1 to 5 in the first dog sheet, 6 to 8 in the second.
        SheetEntry early{"DogEvols11", {}};
        SheetEntry late{"DogEvols22", {}};
        for (const std::string& code : formCodes()) {
            const bool isEarly = code.size() == 1 || code[1] == '5';
            for (const char* pose : {"s", "w", "e"}) {
                (isEarly ? early : late)
                    .frames.push_back({"dog" + code + pose + ".png", kDogFrameWidth, kDogFrameHeight});
            }
        }
        SheetEntry food{"FoodItems", {}};
        for (int i = 0; i < 8; ++i) {
            food.frames.push_back({"food" + std::to_string(i) + ".png", kFoodFrameWidth, kFoodFrameHeight});
        }
        return std::vector<SheetEntry>{early, late, food};
    }();
    return sheets;
}

const std::vector<std::string>& dataFileNames() {
    static const std::vector<std::string> names = {
        "EvolutionExp.plist", "SatietyExp.plist", "Star.plist",
        "settings.plist",     "nukamiso.ttf",     "fonts.plist",
    };
    return names;
}

const std::vector<std::string>& manifestSoundNames() {
    static const std::vector<std::string> names = {
        "tutorial.mp3",     "level1.mp3",        "level2.mp3",          "level3.mp3",
        "level4.mp3",       "level5.mp3",        "level6.mp3",          "level7.mp3",
        "level8.mp3",       "slider_ing.mp3",    "slider_no_point.mp3", "slider_get_pointItem.mp3",
        "food_dog.mp3",     "kakinFood_dog.mp3", "foodItem.mp3",        "gimTicketItem_On.mp3",
        "mannpukuDawn.mp3", "shinka.mp3",        "sound.mp3",
    };
    return names;
}

const ImageEntry* findImage(const std::string& name) {
    for (const ImageEntry& entry : imageManifest()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

std::vector<std::string> allAssetNames() {
    std::set<std::string> names;
    for (const ImageEntry& entry : imageManifest()) names.insert(entry.name);
    for (const SheetEntry& sheet : sheetManifest()) {
        names.insert(sheet.name + ".plist");
        names.insert(sheet.name + ".png");
        for (const ImageEntry& frame : sheet.frames) names.insert(frame.name);
    }
    names.insert(dataFileNames().begin(), dataFileNames().end());
    names.insert(manifestSoundNames().begin(), manifestSoundNames().end());
    return {names.begin(), names.end()};
}

bool isKnownAsset(const std::string& name) {
    static const std::vector<std::string> names = allAssetNames();
    return std::binary_search(names.begin(), names.end(), name);
}

}  // namespace assetgen
