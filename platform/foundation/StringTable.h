#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// A string table: the localised texts of a bundle by key, read from a ".strings" file of lines
// such as
//     /* Title of the pane */
//     "ELVO_TITLE" = "Elvo";
// with /* */ and // comments and the escapes \" \\ \' \n \r \t and \Uxxxx (UTF-16, surrogate
// pairs joined). Immutable once read, so any thread may look texts up.
class StringTable {
  public:
    struct LoadResult {
        std::shared_ptr<StringTable> table;
        std::string error;  // empty on success
    };

    // A malformed table (bad syntax, ill-formed UTF-8, a key given twice) gives an error that
    // names the table and the line.
    static LoadResult parse(std::string_view text, const std::string& name);
    static LoadResult loadFile(const std::filesystem::path& file);

    // The pane's own table "Localizable", as the current platform provides it.
    static std::shared_ptr<StringTable> localizable();

    // The text for a key; the key itself when the table has none.
    std::string localizedString(std::string_view key) const;
    // The text for a key used as a format, filled with texts (see formatText).
    std::string localizedFormat(std::string_view key,
                                std::initializer_list<std::string_view> arguments) const;
    std::optional<std::string> find(std::string_view key) const;

    const std::string& name() const { return name_; }
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

  private:
    StringTable(std::string name, std::map<std::string, std::string, std::less<>> entries)
        : name_(std::move(name)), entries_(std::move(entries)) {}

    std::string name_;
    std::map<std::string, std::string, std::less<>> entries_;
};

// Shorthands for the pane's table "Localizable" of the current platform.
std::string localized(std::string_view key);
std::string localizedFormat(std::string_view key,
                            std::initializer_list<std::string_view> arguments);

}  // namespace platform::foundation
