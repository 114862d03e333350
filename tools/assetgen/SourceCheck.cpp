/*
 * Collects string literals that look like asset file names from C++ sources and reports those that
 * cannot be tied to a known asset. checkSources gathers and sorts the files, findAssetReferences
 * picks the candidate literals out of each file's text, and isKnownReference decides on each one.
 * That decision goes from cheap to costly: fixed tails, then an exact name, then a pattern match
 * over the full list of names.
 */
#include "tools/assetgen/SourceCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/StringLiterals.h"

namespace assetgen {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// '%' is allowed so that printf patterns get through, while a slash or space rules a literal out.
// A bare ".png" also passes, which is why isKnownReference has its list of tails.
bool looksLikeAssetName(const std::string& s) {
    for (char c : s) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '%' || c == '.' || c == '-'))
            return false;
    }
    return endsWith(s, ".png") || endsWith(s, ".plist") || endsWith(s, ".mp3") || endsWith(s, ".ttf");
}

// Matches `name` against a printf pattern: %d (with flags and width) stands
// for one or more digits, any other conversion for one or more characters.
bool matchesPattern(const std::string& pattern, size_t p, const std::string& name, size_t n) {
    if (p == pattern.size()) return n == name.size();
    if (pattern[p] != '%')
        return n < name.size() && name[n] == pattern[p] && matchesPattern(pattern, p + 1, name, n + 1);
    size_t q = p + 1;
    // Skips width digits and '-', so for "%02d" the conversion read below is 'd'.
    while (q < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[q])) || pattern[q] == '-'))
        ++q;
    // A pattern that ends inside a conversion matches nothing.
    if (q == pattern.size()) return false;
    const char conversion = pattern[q];
    if (conversion == '%')
        return n < name.size() && name[n] == '%' && matchesPattern(pattern, q + 1, name, n + 1);
    const bool digits = conversion == 'd' || conversion == 'i' || conversion == 'u';
    // Tries the shortest run first and lengthens it until the rest matches. For "food%d.png" and
    // "food12.png", taking "1" leaves "2.png" and fails, then taking "12" succeeds. Starting at n
    // + 1 means a conversion never matches an empty run.
    for (size_t end = n + 1; end <= name.size(); ++end) {
        // Every longer run would contain this non-digit too, so the search can stop.
        if (digits && !std::isdigit(static_cast<unsigned char>(name[end - 1]))) break;
        if (matchesPattern(pattern, q + 1, name, end)) return true;
    }
    return false;
}

}  // namespace

std::vector<AssetReference> findAssetReferences(const std::string& src) {
    std::vector<AssetReference> refs;
    for (const StringLiteral& literal : findStringLiterals(src)) {
        if (!literal.raw && looksLikeAssetName(literal.spelling))
            refs.push_back({literal.line, literal.spelling});
    }
    return refs;
}

bool isKnownReference(const std::string& literal) {
    static const char* const tails[] = {"s.png", "w.png", "e.png", ".png", ".plist", ".mp3", ".ttf"};
    // The whole literal must equal a tail; merely ending in one is not enough.
    if (std::find(std::begin(tails), std::end(tails), literal) != std::end(tails)) return true;
    if (isKnownAsset(literal)) return true;
    if (literal.find('%') == std::string::npos) return false;
    const std::vector<std::string> names = allAssetNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return matchesPattern(literal, 0, name, 0); });
}

std::vector<std::string> checkSources(const std::string& dir, const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    std::error_code ec;
    // A directory that does not exist gives an empty list, the same result as finding no unknown
    // names.
    if (!fs::is_directory(dir, ec)) return problems;
    std::vector<fs::path> files;
    // With the error_code overloads a failed open or step makes the iterator equal to end, so the
    // loop finishes instead of throwing.
    for (fs::recursive_directory_iterator it(dir, ec), end; it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_regular_file() && (p.extension() == ".cpp" || p.extension() == ".h")) files.push_back(p);
    }
    // Directory iteration order is unspecified, so sorting keeps the report in the same order
    // between runs.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string shown = fs::relative(file, root, ec).generic_string();
        for (const AssetReference& ref : findAssetReferences(text.str())) {
            if (!isKnownReference(ref.name)) {
                // fs::relative returns an empty path on failure, in which case the file's own path
                // is shown.
                problems.push_back((shown.empty() ? file.generic_string() : shown) + ":" +
                                   std::to_string(ref.line) + ": asset \"" + ref.name +
                                   "\" is not in the manifest");
            }
        }
    }
    return problems;
}

}  // namespace assetgen
