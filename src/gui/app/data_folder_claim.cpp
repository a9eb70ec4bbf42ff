#include "gui/app/data_folder_claim.hpp"

#include <QString>
#include <filesystem>

#include "core/io/data_files.hpp"
#include "core/io/file_output.hpp"
#include "core/io/product.hpp"
#include "gui/app/desktop.hpp"

namespace tavrin::gui {

std::optional<InstanceLock> ClaimDataFolder(const DataLocations& locations, Desktop& desktop) {
  InstanceLock lock(PathInDirectory(locations.data_root, data_files::kInstanceLock));
  if (lock.state() == InstanceLock::State::HeldElsewhere) {
    desktop.ShowMessage(nullptr, QStringLiteral(u"%1 已经在运行。同一个数据文件夹一次只能由一个窗口使用。")
                                     .arg(QString::fromLatin1(ProductName.data(),
                                                              static_cast<qsizetype>(ProductName.size()))));
    return std::nullopt;
  }
  // Only now: a running instance's temporaries are its own until it ends.
  RemoveStaleTemporaryFiles(locations.data_dir);
  const std::string settings_dir = std::filesystem::path(locations.settings_path).parent_path().string();
  if (!settings_dir.empty()) RemoveStaleTemporaryFiles(settings_dir);
  return lock;
}

}  // namespace tavrin::gui
