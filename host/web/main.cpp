// The game in a web page: the browser build's program. It builds the web
// host for the game at every launch and hands the game to the page.
#include <memory>
#include <string>

#include "engine/platform/web/WebApp.h"
#include "game/app/GameAppInfo.h"
#include "game/app/GameApplicationHooks.h"
#include "host/web/WebHost.h"

int main() {
    static GameApplicationHooks hooks([](const std::string& saveDir) -> std::shared_ptr<GameHost> {
        return std::make_shared<WebHost>(saveDir);
    });
    engine::WebApp::Options options;
    options.name = GameAppInfo::get().name;
    options.storageUnusableNotice =
        "このブラウザではデータを保存できません。このまま遊べますが、ページを閉じると進み具合は残りません。";
    engine::WebApp::start(hooks, options);
    return 0;
}
