// The link, file and folder stages of the uninstall road, over the file system as the road sees
// it. Each stage goes on past failures and leaves the last one in the error note. What other
// products installed into the same folder still need is never taken.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "InstallRecord.h"
#include "KeyLines.h"
#include "ProductFiles.h"

namespace setup {

class UninstallFileSystem {
public:
    virtual ~UninstallFileSystem() = default;
    virtual bool FileExists(const std::string& path) = 0;
    // True when the file is gone. (Not named DeleteFile, which windows.h turns into a macro.)
    virtual bool RemoveFile(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;
    // True when the folder holds neither files nor folders.
    virtual bool IsFolderEmpty(const std::string& path) = 0;
    // The folder with everything in it; true on success.
    virtual bool RemoveFolderTree(const std::string& path) = 0;
    // The names of the files directly in a folder; nothing when the folder is missing. Listing
    // must not keep the folder in use.
    virtual std::optional<std::vector<std::string>> FileNames(const std::string& folder) = 0;
    // The overall bar's value after a file; the window repaints here.
    virtual void Progress(int value) = 0;
};

// The other products of an install folder, as their own files there tell.
struct OtherProducts {
    bool any = false;
    // Their descriptions, icons and records, and every path their records name, each as
    // ComparablePath gives it.
    std::set<std::string> files;
    // The registry values their descriptions write.
    std::vector<KeyLine> keyLines;
};
// `names` are the files directly in the install folder; `read` gives a file's content, nothing
// when it cannot be read.
OtherProducts FindOtherProducts(
    const std::string& installFolder, int ownProduct, const std::vector<std::string>& names,
    const std::function<std::optional<std::string>(const std::string&)>& read);

struct UninstallPlaces {
    std::string installFolder;  // without trailing "\"
    ProductFiles own;           // this product's description, icon and record
    std::string progName;
    std::string programMenuName;  // the folder name under the Programs folder
    // The all-users folders, each ending in "\".
    std::string allDesktop;
    std::string allStartup;
    std::string allPrograms;
    // Folders that are never removed, nor any folder above them.
    std::vector<std::string> protectedFolders;
    OtherProducts others;
};

// With a record: every link it names that lies where this product's links are made (the desktop
// and Startup folders, the Programs folder or a folder in it) under a name this product gives
// (its own name, or one of its files' names less their last four characters); failures noted.
// Without one (an older install), per removal line of a type above 0: its desktop link and its
// link in the program-menu folder (failures noted) and, for type 1, its Startup link (not noted).
// Then the program-menu folder named by the product goes once it is empty; a protected one is
// refused with a note.
void RemoveLinks(const std::vector<std::string>& removalList, const UninstallPlaces& places,
                 const InstallRecord* record, UninstallFileSystem& files, std::string& note);

// Per removal line, its folder's files that match its mask, by name with the last first. With a
// record only the recorded ones go; without one (an older install) whatever the folder holds,
// but in a protected folder (the Windows or system folder, say) only a mask without wildcards,
// which names one file; a wildcard mask there is noted instead. A folder that is missing is
// skipped without a note. The wizard's own two copies at the end of the list go in any case, and
// the record itself once the description is gone, so that an uninstall that keeps the
// description can still be run again with it.
void RemoveFiles(const std::vector<std::string>& removalList, const UninstallPlaces& places,
                 const InstallRecord* record, UninstallFileSystem& files, std::string& note);

// The install folder goes only when the install created it, no other product lives there, and it
// is not protected.
void RemoveInstallFolder(const UninstallPlaces& places, bool installFolderCreated,
                         UninstallFileSystem& files, std::string& note);

}  // namespace setup
