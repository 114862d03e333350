/*
 * Checks how property lists turn into `Value` trees and back. The reading tests cover each element
 * type, bare roots, broken text, excessive nesting and unsuitable files; the writing tests cover
 * the exact output, the round trip and null values. Inputs are mostly built by `plist`, which adds
 * the usual header, and `LogCapture` collects what the parser reports, so a test can check both
 * the value and the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/storage/Plist.h"
#include "tests/support/TempDirectory.h"

using engine::LogCapture;
using engine::Plist;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The header takes three lines, and the line numbers expected by the error tests rest on that.
// Another line break here would shift them.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// Counts line breaks, so a message counts once it has been ended by one.
int lineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

TEST(PlistTest, ReadsEveryElementType) {
    LogCapture log;
    const Value root = Plist::parse(plist(R"(<dict>
  <key>name</key><string>Pochi &amp; &lt;friends&gt;</string>
  <key>cdata</key><string><![CDATA[a<b]]></string>
  <key>spaces</key><string>  </string>
  <key>empty</key><string/>
  <key>level</key><integer>8</integer>
  <key>negative</key><integer> -3 </integer>
  <key>big</key><integer>5000000000</integer>
  <key>ratio</key><real>0.25</real>
  <key>whole real</key><real>2</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>when</key><date>2014-03-01T09:00:00Z</date>
  <key>blob</key><data>AAEC</data>
  <key>list</key><array><integer>1</integer><array/><dict/><string>犬</string></array>
  <key>nested</key><dict><key>inner</key><dict><key>deep</key><integer>1</integer></dict></dict>
</dict>)"),
                                    "all.plist");
    EXPECT_EQ(log.text(), "");
    ASSERT_EQ(root.getType(), Value::Type::Dictionary);
    const ValueMap& d = root.asValueMap();
    EXPECT_EQ(d.at("name"), Value("Pochi & <friends>"));
    EXPECT_EQ(d.at("cdata"), Value("a<b"));
    // Text made only of spaces is a value and must not be dropped as layout between elements.
    EXPECT_EQ(d.at("spaces"), Value("  "));
    EXPECT_EQ(d.at("empty"), Value(""));
    EXPECT_EQ(d.at("level"), Value(8));
    // The spaces around -3 in the input are ignored for a number, unlike in a string.
    EXPECT_EQ(d.at("negative"), Value(-3));
    // 5000000000 is above 2147483647, the largest 32-bit integer, so it has to be read as a 64-bit
    // one.
    EXPECT_EQ(d.at("big").asInt64(), 5000000000LL);
    EXPECT_EQ(d.at("ratio"), Value(0.25));
    // Written as a bare 2, yet the element name decides: `<real>` gives a real.
    EXPECT_EQ(d.at("whole real"), Value(2.0));
    EXPECT_EQ(d.at("yes"), Value(true));
    EXPECT_EQ(d.at("no"), Value(false));
    // Dates and data have no type of their own in `Value`; both come back as the text that stood
    // in the element, with the data still encoded.
    EXPECT_EQ(d.at("when"), Value("2014-03-01T09:00:00Z"));
    EXPECT_EQ(d.at("blob"), Value("AAEC"));
    // The empty array and the empty dictionary must keep their places in the list, or the elements
    // after them would move up.
    EXPECT_EQ(d.at("list"),
              Value(ValueVector{Value(1), Value(ValueVector{}), Value(ValueMap{}), Value("犬")}));
    EXPECT_EQ(d.at("nested").asValueMap().at("inner").asValueMap().at("deep"), Value(1));
}

// One level is written as a `<string>` and the other as an `<integer>`; `asInt` must give the
// number for both, so callers need not know which form a table uses.
TEST(PlistTest, LevelTableEntriesMayBeStringsHoldingIntegers) {
    TempDirectory dir;
    TempDirectory::write(
        dir.file("EvolutionExp.plist"),
        plist("<dict><key>1</key><string>30</string><key>2</key><integer>60</integer></dict>"));
    const ValueMap table = Plist::readDictionary(dir.file("EvolutionExp.plist"));
    EXPECT_EQ(table.at("1").asInt(), 30);
    EXPECT_EQ(table.at("2").asInt(), 60);
}

// Without the `<plist>` element around it, the dictionary or array is itself the root of the
// document.
TEST(PlistTest, BareDictionaryOrArrayRootIsAccepted) {
    EXPECT_EQ(Plist::parse("<dict><key>a</key><integer>1</integer></dict>", "bare"),
              Value(ValueMap{{"a", Value(1)}}));
    EXPECT_EQ(Plist::parse("<array><true/></array>", "bare"), Value(ValueVector{Value(true)}));
}

TEST(PlistTest, BrokenTextGivesOneErrorLineWithFileAndLineAndNoValue) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* says;
    };
    // plist() puts the body on line 4.
    const Case cases[] = {
        {"empty file", "", 1, "malformed XML"},
        {"unclosed element", plist("<dict>\n<key>a</key>\n<integer>1</integer>\n"), 8, "malformed XML"},
        {"mismatched tag", plist("<dict>\n<key>a</key>\n<integer>1</string>\n</dict>"), 6, "malformed XML"},
        {"root is not a plist", "<?xml version=\"1.0\"?>\n<html><body/></html>", 2, "root element is <html>"},
        {"plist without value", plist(""), 3, "<plist> holds no value"},
        {"key without value at the end",
         plist("<dict>\n<key>a</key><integer>1</integer>\n<key>b</key>\n</dict>"), 6,
         "<key> \"b\" has no value"},
        {"key followed by a key", plist("<dict>\n<key>a</key>\n<key>b</key><true/>\n</dict>"), 5,
         "<key> \"a\" has no value"},
        {"value without key", plist("<dict>\n<key>a</key><true/>\n<false/>\n</dict>"), 6,
         "<false> in a <dict> where a <key> belongs"},
        {"unknown element", plist("<array>\n<float>1.5</float>\n</array>"), 5, "unknown element <float>"},
        {"integer with letters", plist("<dict><key>1</key>\n<integer>12abc</integer></dict>"), 5,
         "<integer> \"12abc\" is not a whole number"},
        {"integer with a fraction", plist("<dict><key>1</key><integer>2.5</integer></dict>"), 4,
         "<integer> \"2.5\""},
        {"integer out of range", plist("<integer>99999999999999999999</integer>"), 4,
         "not a whole number in range"},
        {"empty integer", plist("<integer/>"), 4, "<integer> \"\""},
        {"real that is no number", plist("<real>fast</real>"), 4, "<real> \"fast\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so that the count of one line below covers this parse
        // alone.
        LogCapture log;
        EXPECT_TRUE(Plist::parse(c.text, "data/Broken.plist").isNull());
        EXPECT_EQ(lineCount(log.text()), 1) << log.text();
        // The colon and space after the number make it match whole: a 5 expected here would not be
        // satisfied by 55.
        EXPECT_TRUE(log.contains("error: data/Broken.plist:" + std::to_string(c.line) + ": ")) << log.text();
        EXPECT_TRUE(log.contains(c.says)) << log.text();
    }
}

TEST(PlistTest, DeepNestingIsRefusedNotRecursedInto) {
    std::string deep;
    // The tags are balanced, so the text is well formed and depth alone is the reason to refuse
    // it. A parser that called itself for each of the 20000 levels could run out of stack.
    for (int i = 0; i < 20000; ++i) deep += "<array>";
    for (int i = 0; i < 20000; ++i) deep += "</array>";
    LogCapture log;
    EXPECT_TRUE(Plist::parse(plist(deep), "deep.plist").isNull());
    EXPECT_TRUE(log.contains("deep.plist:4: nested deeper than")) << log.text();
}

TEST(PlistTest, MissingOrUnsuitableFileReadsAsEmptyDictionary) {
    TempDirectory dir;
    TempDirectory::write(dir.file("Array.plist"), plist("<array><integer>1</integer></array>"));
    TempDirectory::write(dir.file("Broken.plist"), plist("<dict><key>1</key>"));
    struct Case {
        const char* file;
        const char* says;
    };
    // Each file fails at a different stage: reading it, checking the type of its root, and parsing
    // it. The caller gets the same empty dictionary for all three, so only the log tells them
    // apart.
    for (const Case& c : {Case{"Missing.plist", "cannot read the property list: No such file or directory"},
                          Case{"Array.plist", "the property list's root is not a dictionary"},
                          Case{"Broken.plist", "malformed XML"}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        const ValueMap table = Plist::readDictionary(dir.file(c.file));
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(lineCount(log.text()), 1) << log.text();
        // The full path must be in the line, since the empty result does not show which file was
        // at fault.
        EXPECT_TRUE(log.contains(dir.file(c.file))) << log.text();
        EXPECT_TRUE(log.contains(c.says)) << log.text();
    }
    // A directory where a file is expected is no crash either.
    LogCapture log;
    EXPECT_TRUE(Plist::readFile(dir.path()).isNull());
    EXPECT_TRUE(log.contains(dir.path())) << log.text();
}

TEST(PlistTest, SerializesAnAppleXmlPlistInKeyOrder) {
    // The keys are given as b, a, c and must come out as a, b, c, so that the same value always
    // gives the same text.
    const Value root(ValueMap{
        {"b", Value(ValueVector{Value(true), Value(1.5)})}, {"a", Value(3)}, {"c", Value("x & <y>")}});
    // Compared as a whole, so indentation by tabs, the space in `<true />` and the escaping of &
    // and < are all fixed by this test.
    EXPECT_EQ(Plist::serialize(root),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "\t<dict>\n"
              "\t\t<key>a</key>\n"
              "\t\t<integer>3</integer>\n"
              "\t\t<key>b</key>\n"
              "\t\t<array>\n"
              "\t\t\t<true />\n"
              "\t\t\t<real>1.5</real>\n"
              "\t\t</array>\n"
              "\t\t<key>c</key>\n"
              "\t\t<string>x &amp; &lt;y&gt;</string>\n"
              "\t</dict>\n"
              "</plist>\n");
}

TEST(PlistTest, SerializedValuesReadBackTheSame) {
    // Chosen for what a round trip could lose: an integer beyond 32 bits, a small negative real,
    // leading and trailing spaces, line breaks, both kinds of quotes, an empty dictionary, and
    // markup inside a key.
    const Value root(ValueMap{
        {"frames", Value(ValueMap{{"dog1s.png", Value(ValueMap{{"frame", Value("{{0,0},{200,180}}")},
                                                               {"rotated", Value(false)}})}})},
        {"numbers", Value(ValueVector{Value(-1), Value(5000000000LL), Value(0.1), Value(-2.5e-10)})},
        {"texts",
         Value(ValueVector{Value(""), Value("  padded  "), Value("わんこ\n\"quoted\"\t'apostrophe'")})},
        {"empty", Value(ValueMap{})},
        {"key with <markup> & \"quotes\"", Value(true)},
    });
    LogCapture log;
    EXPECT_EQ(Plist::parse(Plist::serialize(root), "round trip"), root);
    EXPECT_EQ(log.text(), "");
}

TEST(PlistTest, NullValuesAreLeftOutOfContainers) {
    const Value root(ValueMap{{"kept", Value(1)}, {"dropped", Value()}});
    // A null in an array is left out and not held open by a placeholder: the two elements written
    // come back as one, and the dictionary moves from index 1 to 0.
    const Value back = Plist::parse(Plist::serialize(Value(ValueVector{Value(), root})), "nulls");
    EXPECT_EQ(back, Value(ValueVector{Value(ValueMap{{"kept", Value(1)}})}));
}
