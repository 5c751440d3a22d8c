#pragma once
// Which other apps are installed, asked by package identifier ("com.maker.game"). On a phone this
// is the package manager's launch-intent query; the desktop has no package manager, so the local
// answer comes from a settings file listing the installed identifiers. Main thread only.
//
// Settings file assets/settings/installed_apps.json: {"installed": ["com.maker.other", ...]}.
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class PackageQuery {
 public:
  virtual ~PackageQuery() = default;
  // True when the package can be launched (is installed).
  virtual bool HasLaunchIntent(std::string_view package) const = 0;
};

class InstalledAppsList final : public PackageQuery {
 public:
  InstalledAppsList() = default;
  explicit InstalledAppsList(std::set<std::string, std::less<>> packages) : packages_(std::move(packages)) {}
  // Reads the settings JSON; a malformed text gets one error line naming `source`, and no app
  // counts as installed.
  static InstalledAppsList FromJson(const std::string& text, const std::string& source);
  static InstalledAppsList FromAssets();

  bool HasLaunchIntent(std::string_view package) const override { return packages_.count(package) > 0; }

 private:
  std::set<std::string, std::less<>> packages_;
};

namespace InstalledApps {
// The current world's query; the settings file's list, read on first use, until Install.
PackageQuery& Query();
void Install(std::unique_ptr<PackageQuery> query);
}  // namespace InstalledApps

}  // namespace engine
