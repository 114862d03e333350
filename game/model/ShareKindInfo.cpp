/*
 * Keeps one fixed table of the three share kinds, each entry pairing its texts and numbers with
 * member pointers into UserDefalutUtil, so callers can handle a network through its entry instead
 * of branching on it.
 */
#include "game/model/ShareKindInfo.h"

const std::vector<ShareKindInfo>& ShareKindInfo::all() {
    // The values must follow the struct's field order. The table is built on the first call and
    // stays, so pointers returned by forKind remain valid.
    static const std::vector<ShareKindInfo> kinds = {
        {5, "btn_line.png", 2, "ゲーム_「Line」ボタン", 30, "Lineの投稿が再開で\nきるまであと%d分だよ!",
         "Lineの投稿ができる\nようになったよ!!", 10800, 3, &U::getIsSNS_linePost, &U::saveToSNS_isLinePost,
         &U::getSNS_lineTime, &U::saveToSNS_linePostTime, &U::lineDialogPending},
        {6, "btn_twitter.png", 1, "ゲーム_「twitter」ボタン", 100,
         "Twitterの投稿が再開で\nきるまであと%d分だよ!", "Twitterの投稿ができる\nようになったよ!!", 3600, 4,
         &U::getIsSNS_twitterPost, &U::saveToSNS_isTwitterPost, &U::getSNS_twitterTime,
         &U::saveToSNS_twitterPostTime, &U::twitterDialogPending},
        {7, "btn_facebook.png", 0, "ゲーム_「facebook」ボタン", 30,
         "FaceBookの投稿が再開で\nきるまであと%d分だよ!", "FaceBookの投稿ができる\nようになったよ!!", 10800,
         5, &U::getIsSNS_facebookPost, &U::saveToSNS_isFacebookPost, &U::getSNS_facebookTime,
         &U::saveToSNS_facebookPostTime, &U::facebookDialogPending},
    };
    return kinds;
}

const ShareKindInfo* ShareKindInfo::forKind(int kind) {
    for (const ShareKindInfo& info : all()) {
        if (info.kind == kind) return &info;
    }
    return nullptr;
}
