/*
 * Builds the property list as a pugixml tree in memory and turns it into text or a file on
 * request. The constructor lays down the declaration, the doctype and the root dictionary. Callers
 * then pass root(), or a node returned by addDict, to the static adders, which append a key and
 * its value side by side because the format pairs them by position. Repeated keys are not
 * detected.
 */
#include "tools/assetgen/PlistWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

void addKey(pugi::xml_node dict, const std::string& key) {
    dict.append_child("key").text().set(key.c_str());
}

}  // namespace

PlistWriter::PlistWriter() {
    pugi::xml_node decl = doc_.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc_.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc_.append_child("plist");
    plist.append_attribute("version") = "1.0";
    root_ = plist.append_child("dict");
}

void PlistWriter::addString(pugi::xml_node dict, const std::string& key, const std::string& value) {
    addKey(dict, key);
    dict.append_child("string").text().set(value.c_str());
}

void PlistWriter::addInteger(pugi::xml_node dict, const std::string& key, long long value) {
    addKey(dict, key);
    dict.append_child("integer").text().set(std::to_string(value).c_str());
}

void PlistWriter::addReal(pugi::xml_node dict, const std::string& key, double value) {
    addKey(dict, key);
    char buf[64];
    // Keeps six significant digits, so 1234567 is written as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    dict.append_child("real").text().set(buf);
}

void PlistWriter::addBool(pugi::xml_node dict, const std::string& key, bool value) {
    addKey(dict, key);
    // The format spells a boolean as an empty element whose name is the value.
    dict.append_child(value ? "true" : "false");
}

pugi::xml_node PlistWriter::addDict(pugi::xml_node dict, const std::string& key) {
    addKey(dict, key);
    return dict.append_child("dict");
}

std::string PlistWriter::str() const {
    std::ostringstream out;
    doc_.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool PlistWriter::save(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::binary);
    out << str();
    // A failed open leaves the stream in a failed state, so this one test reports it too. `error`
    // may be null.
    if (!out) {
        if (error) *error = path + ": cannot write the property list";
        return false;
    }
    return true;
}

}  // namespace assetgen
