#pragma once

#include <pugixml.hpp>
#include <string>

namespace assetgen {

// Builds an Apple XML property list whose root is a dictionary. Keys are
// written in the order they are added.
class PlistWriter {
  public:
    PlistWriter();

    pugi::xml_node root() const { return root_; }

    static void addString(pugi::xml_node dict, const std::string& key, const std::string& value);
    static void addInteger(pugi::xml_node dict, const std::string& key, long long value);
    static void addReal(pugi::xml_node dict, const std::string& key, double value);
    static void addBool(pugi::xml_node dict, const std::string& key, bool value);
    static pugi::xml_node addDict(pugi::xml_node dict, const std::string& key);

    std::string str() const;
    // Writes the file; on failure returns false with a one-line reason.
    bool save(const std::string& path, std::string* error) const;

  private:
    pugi::xml_document doc_;
    pugi::xml_node root_;
};

}  // namespace assetgen
