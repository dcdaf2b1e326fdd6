#pragma once

#include <string>
#include <vector>

#include "platform/sharing/sharing_service.h"

namespace platform {

// A desktop has no share sheet: a shared picture is copied into the user's pictures folder
// under a name that says what it is, and then opened with the desktop's opener (xdg-open),
// from where the player can send it on. The subject and text go beside it as a .txt file, so
// they are not lost.
class DesktopSharingService : public SharingService {
 public:
  ShareResult Share(const ShareRequest& request) override;
  std::string SaveToGallery(const std::string& imagePath, const std::string& title,
                            const std::string& description) override;
};

// The user's pictures folder: `xdg-user-dir PICTURES`, else XDG_PICTURES_DIR of
// ~/.config/user-dirs.dirs, else ~/Pictures. Empty without a home folder.
std::string PicturesFolder();

// `name` made safe as a file name: letters, digits, '-', '_' and ' ' kept, the rest '_'.
std::string SafeFileName(const std::string& name);

// Runs `program` with `args` (found on the PATH, no shell) and waits for it up to a few
// seconds; true when it started and exited with status 0.
bool RunProgram(const std::string& program, const std::vector<std::string>& args,
                std::string* output = nullptr);

}  // namespace platform
