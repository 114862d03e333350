// The game in a web page: the browser build's program. The page's script
// starts it once the data has arrived; from then on the browser runs it.
#include "engine/platform/web/WebApp.h"
#include "game/app/GameApplicationHooks.h"

int main() {
    static GameApplicationHooks hooks;
    engine::WebApp::Options options;
    options.storageUnusableNotice =
        "このブラウザではデータを保存できません。このまま遊べますが、ページを閉じると進み具合は残りません。";
    engine::WebApp::start(hooks, options);
    return 0;
}
