/*
 * Holds the fixed content of the collection book in one static table and answers lookups against
 * it. Titles and texts come straight from the table, while picture names are built by DogLineage
 * from an entry's form code. An entry's position is its identity: index i gives content key i +
 * 11, icon number i + 1 and, from the second entry on, the unlock key "Collection" + (i + 1).
 * Reordering or inserting entries would therefore make unlock records already saved point at
 * different forms.
 */
#include "game/model/ZukanData.h"

#include "game/model/DogLineage.h"

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid for callers to hold.
const std::vector<ZukanEntry>& ZukanData::entries() {
    // The texts read as a natural history that moves forward in time with the level.
    // clang-format off
    static const std::vector<ZukanEntry> table = {
        {"1", "01 きのでぃくてぃす",
         "3500万年くらい前に森でくらしていた、わんこのごせんぞさま。イタチくらいの小さな体で、地面を走るのも木にのぼるのも大とくい。おやつの木の実は、だいたい木の上にかくしていた。"},
        {"2", "02 とまぁくとぅす",
         "2600万年くらい前に草原へ引っこした、ひとまわり大きなごせんぞさま。足がのびて走るのはぐんと速くなったが、木のぼりはすっかりあきらめた。高い枝のおやつは、もう見上げるだけ。"},
        {"3", "03 おおかみ",
         "700万年くらい前に現れた、おにく好きのごせんぞさま。おっとりした草食どうぶつばかりの時代に、ひとりだけステーキの話をしていたので、ちょっと浮いていた。むれで狩りをおぼえたのもこのころ。"},
        {"4", "04 わんこ",
         "現代は人間といっしょにくらす、おなじみのわんこ。ごはんもおさんぽもある毎日。みんなと同じでいいのかなあ、とソファの上でときどき考えるが、だいたい考えているうちにねむくなる。"},
        {"A5", "05 あくてぃぶわんこ",
         "600万年後、町に残ることを決めたわんこ。二本足で歩き、ネクタイのしめ方を練習しながら、毎朝せっせと求人広告をながめている。りれきしょの特技の欄には「ボール拾い」と書いた。"},
        {"B5", "06 びぃすとわんこ",
         "600万年後、ふたたび野生にかえることを決めたわんこ。首輪をはずして山に入り、たったひとりでくらしている。さみしい夜は遠ぼえで自分をはげますが、返事をくれるのはやまびこだけ。"},
        {"A6", "07 あふたぁふぁいぶ",
         "2500万年後、会社づとめがすっかり板についたわんこ。昼間はまじめに書類を運ぶが、夕方五時の鐘が鳴ったとたんに目がかがやき、夜の町へくり出す。しっぽのふり方で、その日の調子がわかる。"},
        {"B6", "08 おるとろす",
         "2500万年後、ひとりぼっちの山ぐらしが長すぎて、ついに頭がもうひとつ生えたわんこ。もう話し相手にはこまらないが、晩ごはんの取り分でよくもめる。けんかのあとは、二つの頭でなかなおり。"},
        {"A7", "09 なんばぁわんほすと",
         "4000万年後、夜の町のスターにのぼりつめたわんこ。きらきらのスーツで、お客さんの話をしっぽをふって聞きつづけ、ついに指名ナンバーワンに。決めぜりふは「きみのために走ってきたワン」。"},
        {"B7", "10 ぼでぃびる",
         "4000万年後、ジム通いにすべてをかけたわんこ。むきむきの体がうれしくて、会う人会う人にプロテインをすすめてくる。骨ガムはもう食べない。かむのは、もっぱらダンベルらしい。"},
        {"C7", "11 にゅくす",
         "4000万年後、あやしい獣医さんに「元気の出るお注射」を打たれたわんこ。たしかに元気は出たが、体は夜のようにまっ黒になり、目はあやしく光りだした。本人はわりと気に入っている。"},
        {"D7", "12 けるべろす",
         "4000万年後、頭が三つになり、地下の門の番犬に就職したわんこ。三つの頭が交代でねむるので、二十四時間ずっと見はりができる。ただし三つそろってあくびをすると、門はがら空きになる。"},
        {"A8", "13 わんこざいる",
         "一億年後、ダンスの星になったわんこ。仲間と息をそろえてぐるぐる回るステージは、毎晩大さわぎ。しっぽの先までキレのあるおどりに、観客はくぎづけ。おさんぽでも、ついステップをふんでしまう。"},
        {"B8", "14 おねいわんこ",
         "一億年後、夜のお店をきりもりするようになったわんこ。はなやかなドレスと長いまつげで、なやめるお客さんの相談にのる。口ぐせは「あら、ちゃんと食べてる？」。お店のおやつはいつもだがし。"},
        {"C8", "15 まっしぶる",
         "一億年後、深夜の通販番組でひっぱりだこのジムトレーナーになったわんこ。白い歯を光らせ、ふしぎな健康器具を次々にすすめてくる。「今なら骨ガムがもう一本ついてくる」が決まり文句。"},
        {"D8", "16 みぃとぼぉる",
         "一億年後、きたえた筋肉がいつのまにか、ぜんぶおにくに変わってしまったわんこ。いまでは転がったほうが歩くより速い。本人は「これはたくわえだ」と言いはるが、ジムの会員証はもう見つからない。"},
        {"E8", "17 きもす",
         "一億年後、研究所のたった一つの細胞から生まれた映画俳優のわんこ。ちょっとキモいと評判になり、こわい映画の主役が次々にまいこむ。カメラが止まると、じつはひなたぼっこが大好き。"},
        {"F8", "18 ぷろめてうす",
         "一億年後、とうとう宇宙へ飛び出したわんこ。ロケットのまどから青い星をながめては、地球においてきたおもちゃを思い出す。たどりついた星に立てる旗には、なぜか肉球のマークがついている。"},
        {"G8", "19 べろべろす",
         "一億年後、地下の門番をつづけながら、グルメにも目ざめたわんこ。三つの頭がべつべつの料理を食べたがるので、お昼ごはんはいつもコース料理。門を通りたければ、おいしいおやつが必要らしい。"},
        {"H8", "20 かおす",
         "一億年後、数えきれないほどの頭を持つ魔王になったわんこ。すべての頭がいっせいにほえると世界がふるえるという。だれもがおそれる存在だが、どの頭もなでてもらうのは大好き。進化はここまで…たぶん。"},
    };
    // clang-format on
    return table;
}

const ZukanEntry* ZukanData::findByContentKey(int contentKey) {
    // This check is what keeps the unchecked index below within 0 to 19, so the two key limits
    // must change together with the table's length.
    if (contentKey < kFirstContentKey || contentKey > kLastContentKey) return nullptr;
    // Key 11 gives index 0 and key 30 gives index 19.
    return &entries()[static_cast<std::size_t>(contentKey - kFirstContentKey)];
}

std::string ZukanData::title(int contentKey) {
    const ZukanEntry* entry = findByContentKey(contentKey);
    return entry ? entry->title : "";
}

std::string ZukanData::text(int contentKey) {
    const ZukanEntry* entry = findByContentKey(contentKey);
    return entry ? entry->text : "";
}

std::map<int, std::string> ZukanData::dogFrames(int contentKey) {
    const ZukanEntry* entry = findByContentKey(contentKey);
    if (!entry) return {};
    // Only stand and walk are filled in; unlike the save store's frame maps, there is no entry 3
    // for eating.
    return {{1, DogLineage::standFrame(entry->formCode)}, {2, DogLineage::walkFrame(entry->formCode)}};
}

std::map<int, std::string> ZukanData::icons() {
    std::map<int, std::string> icons;
    int number = 1;
    for (const ZukanEntry& entry : entries()) icons[number++] = DogLineage::collectionIcon(entry.formCode);
    // Key 21 is free only while the table has twenty entries; a twenty-first would have its icon
    // overwritten here.
    icons[kEmptyIconKey] = kEmptyIcon;
    return icons;
}

std::string ZukanData::unlockKey(int number) {
    // Entry 1 is refused because it counts as unlocked and has no stored record.
    if (number < 2 || number > static_cast<int>(entries().size())) return {};
    return "Collection" + std::to_string(number);
}

std::string ZukanData::unlockKeyForStandFrame(const std::string& name) {
    // The length test matters because substr throws when the start lies past the end; a short name
    // yields empty codes, which match no entry.
    const std::string one = name.size() > 3 ? name.substr(3, 1) : std::string();
    const std::string two = name.size() > 3 ? name.substr(3, 2) : std::string();
    const std::vector<ZukanEntry>& table = entries();
    // Entries 2 to 4 by their one-character code first, then 5 to 20 by two characters.
    for (std::size_t i = 1; i < 4; ++i) {
        // The loop starts at index 1, so the first form's code "1" is never matched. Code "2" is
        // found at i = 1 and gives "Collection2".
        if (one == table[i].formCode) return unlockKey(static_cast<int>(i) + 1);
    }
    for (std::size_t i = 4; i < table.size(); ++i) {
        // Code "A5" is found at i = 4 and gives "Collection5"; "H8" at i = 19 gives
        // "Collection20".
        if (two == table[i].formCode) return unlockKey(static_cast<int>(i) + 1);
    }
    return {};
}
