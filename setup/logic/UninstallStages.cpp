/*
 * Carries out the uninstall's link, file and folder stages, with every disk access going through
 * UninstallFileSystem. FindOtherProducts' result must be stored in UninstallPlaces::others before
 * the stages run: Kept checks every candidate path against its set, and RemoveInstallFolder checks
 * its `any` flag. RemoveLinks picks links from the install record when there is one and from the
 * removal lines' types otherwise. RemoveFiles walks the removal list line by line and reports the
 * bar after each file, and RemoveInstallFolder then takes the folder itself when nothing else
 * lives there.
 */
#include "UninstallStages.h"

#include <algorithm>
#include <cstdlib>

#include "FileMask.h"
#include "FolderPaths.h"
#include "NameRules.h"
#include "SetupIni.h"
#include "Shortcuts.h"
#include "TextToolkit.h"
#include "UninstallRules.h"

namespace setup {

namespace {

void DeleteNoted(UninstallFileSystem& files, const std::string& path, const std::string& noteText,
                 std::string& note) {
    // The note is overwritten, so only the last failure stays.
    if (!files.RemoveFile(path)) note = noteText;
}

bool Kept(const UninstallPlaces& places, const std::string& path) {
    // Both sides go through ComparablePath, so spelling differences the set was built to ignore do
    // not matter.
    return places.others.files.count(ComparablePath(path)) > 0;
}

// The folder's files that match the mask, in the order they are deleted.
std::vector<std::string> ListedFiles(UninstallFileSystem& files, const std::string& folder,
                                     const std::string& mask) {
    std::vector<std::string> paths;
    const std::optional<std::vector<std::string>> names = files.FileNames(folder);
    // A missing folder gives an empty list and so no note.
    if (!names) return paths;
    std::vector<std::string> matching;
    for (const std::string& name : *names)
        if (MatchesFileMask(name, mask)) matching.push_back(name);
    // Descending by lower-cased name, so "b.txt" goes before "a.txt" whatever their case.
    std::sort(matching.begin(), matching.end(), [](const std::string& a, const std::string& b) {
        return text::LowerAscii(a) > text::LowerAscii(b);
    });
    for (const std::string& name : matching) paths.push_back(folder + "\\" + name);
    return paths;
}

std::string WithoutLinkEnding(const std::string& name) {
    // A name of exactly four characters, such as ".lnk", gives "".
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

// The names (lower-cased, without ".lnk") that the install gives this product's links: the
// product's own, and each entry's name less its last four characters, as the record's files and
// the removal lines' names tell them.
std::set<std::string> OwnLinkNames(const std::vector<std::string>& removalList,
                                   const std::string& progName, const InstallRecord& record) {
    // The product name is added here because the loop starts at 1, which is the only line
    // RemovedLinkName would give that name for.
    std::set<std::string> names = {text::LowerAscii(WithoutFolderParts(progName))};
    for (size_t i = 1; i < removalList.size(); ++i)
        names.insert(text::LowerAscii(RemovedLinkName(i, removalList[i], progName)));
    const std::vector<std::string> links = record.Links();
    // Every recorded path that is not a link counts as a file; "C:\P\app.exe" adds "app", as
    // LinkNameOf named it at install.
    for (const std::string& path : record.Paths())
        if (std::find(links.begin(), links.end(), path) == links.end())
            names.insert(text::LowerAscii(WithoutLinkEnding(NamePartOf(path))));
    return names;
}

// Where the install saves links: the desktop and Startup folders themselves, and the Programs
// folder or any folder in it.
bool IsOwnLinkPlace(const std::string& link, const UninstallPlaces& places) {
    const std::string folder = ComparablePath(FolderPartOf(link));
    // The desktop and Startup folders must match exactly, while under Programs any depth counts.
    return folder == ComparablePath(places.allDesktop) ||
           folder == ComparablePath(places.allStartup) || IsAtOrBelow(folder, places.allPrograms);
}

bool IsOwnLink(const std::string& link, const UninstallPlaces& places,
               const std::set<std::string>& names) {
    const std::string name = NamePartOf(link);
    // IsPlainName keeps out link names such as "con.lnk" that the install never saves.
    return IsPlainName(name) && IsOwnLinkPlace(link, places) &&
           names.count(text::LowerAscii(WithoutLinkEnding(name))) > 0;
}

void DeleteIfThere(UninstallFileSystem& files, const std::string& path, std::string* note) {
    // A missing file is neither removed nor noted.
    if (!files.FileExists(path)) return;
    if (note)
        DeleteNoted(files, path, path, *note);
    else
        files.RemoveFile(path);
}

}  // namespace

OtherProducts FindOtherProducts(
    const std::string& installFolder, int ownProduct, const std::vector<std::string>& names,
    const std::function<std::optional<std::string>(const std::string&)>& read) {
    OtherProducts others;
    for (const std::string& name : names) {
        const int number = ProductNumberOf(name);
        // Number 0 is taken to mean the name is no product file; this product's own files are
        // skipped too.
        if (number == 0 || number == ownProduct) continue;
        others.any = true;
        const ProductFiles product{number};
        // These three are kept even when they cannot be read.
        for (const std::string& own : {product.Description(), product.Icon(), product.Record()})
            others.files.insert(ComparablePath(installFolder + own));
        // An unreadable record just adds no paths.
        if (const std::optional<std::string> content = read(installFolder + product.Record())) {
            const InstallRecord record = InstallRecord::Read(*content);
            for (const std::string& path : record.Paths())
                others.files.insert(ComparablePath(path));
        }
        SetupConfig config;
        const std::optional<std::string> description = read(installFolder + product.Description());
        // Only a description that parses gives its key lines.
        if (description && ReadSetupIni(*description, SetupIniContext(), config))
            for (const KeyLine& line : ReadKeyLines(config.keyLines))
                others.keyLines.push_back(line);
    }
    return others;
}

void RemoveLinks(const std::vector<std::string>& removalList, const UninstallPlaces& places,
                 const InstallRecord* record, UninstallFileSystem& files, std::string& note) {
    // An empty refusal text means the name was accepted, which is the only case where the folder
    // was named by the product.
    const bool menuNamed = ProgramMenuNameRefusal(places.programMenuName).empty();
    // allPrograms already ends in "\", and the later link paths add the "\" after the folder name.
    const std::string menuFolder = places.allPrograms + places.programMenuName;
    if (record) {
        const std::set<std::string> names = OwnLinkNames(removalList, places.progName, *record);
        for (const std::string& link : record->Links()) {
            // A missing link is skipped without a note, unlike a failed removal.
            if (!IsOwnLink(link, places, names) || Kept(places, link) || !files.FileExists(link))
                continue;
            DeleteNoted(files, link, link, note);
        }
    } else {
        for (size_t i = 0; i < removalList.size(); ++i) {
            const std::string type = text::GetFieldOf(removalList[i], 0, ",", true);
            // Type 0 or less, including the two own-file lines, made no link at install.
            if (std::atoi(type.c_str()) <= 0) continue;
            const std::string file = RemovedLinkName(i, removalList[i], places.progName) + ".lnk";
            if (!IsPlainName(file)) continue;
            std::vector<std::string> noted = {places.allDesktop + file};
            if (menuNamed) noted.push_back(menuFolder + "\\" + file);
            for (const std::string& link : noted)
                if (!Kept(places, link)) DeleteIfThere(files, link, &note);
            const std::string startupLink = places.allStartup + file;
            // A Startup link is passed no note, so its failure is not reported.
            if (type == "1" && !Kept(places, startupLink))
                DeleteIfThere(files, startupLink, nullptr);
        }
    }
    // The folder named after the product, once empty: the user's own links, or another
    // product's, keep it. (A folder given another name at install time is the user's.)
    if (!menuNamed || !files.FolderExists(menuFolder)) return;
    // A protected folder is noted and left; otherwise the folder goes only when empty, so removal
    // of the tree never takes others' links.
    if (IsProtectedFolder(menuFolder, places.protectedFolders))
        note = menuFolder;
    else if (files.IsFolderEmpty(menuFolder))
        files.RemoveFolderTree(menuFolder);
}

void RemoveFiles(const std::vector<std::string>& removalList, const UninstallPlaces& places,
                 const InstallRecord* record, UninstallFileSystem& files, std::string& note) {
    const size_t lines = removalList.size();
    for (size_t i = 0; i < lines; ++i) {
        const RemovalTarget target = RemovalTargetOf(removalList[i], places.installFolder);
        if (!target.inside) continue;
        const bool ownFile = i + kOwnFileLines >= lines;
        // The own copies are always listed from the folder, never taken from the record.
        const bool recorded = record && !ownFile;
        // Without a record a mask takes whatever matches: in the Windows folder, say, "*" would
        // take the system's own files.
        if (!recorded && HasWildcards(target.mask) &&
            IsProtectedFolder(target.folder, places.protectedFolders)) {
            // The note gets the mask, not a path, and the line is skipped.
            note = target.mask;
            continue;
        }
        const std::vector<std::string> paths = recorded
                                                   ? record->FilesIn(target.folder, target.mask)
                                                   : ListedFiles(files, target.folder, target.mask);
        for (const std::string& path : paths) {
            // Kept files are skipped before any existence check or bar update.
            if (Kept(places, path)) continue;
            // A recorded file that is already gone is not a failure.
            if (recorded && !files.FileExists(path)) continue;
            // The note gets only the file's name, not its folder.
            DeleteNoted(files, path, NamePartOf(path), note);
            // Reported after each attempt, whether or not the file went.
            files.Progress(FileStageBar(i, lines));
        }
        // i equals lines - 2 here, the description's line, which has just been handled.
        const bool descriptionLine = i + kOwnFileLines == lines;
        // Checked after that line's removal, so the record goes only once the description is
        // really gone.
        if (record && descriptionLine &&
            !files.FileExists(places.installFolder + places.own.Description())) {
            const std::string recordFile = places.installFolder + places.own.Record();
            if (files.FileExists(recordFile))
                DeleteNoted(files, recordFile, NamePartOf(recordFile), note);
        }
    }
}

void RemoveInstallFolder(const UninstallPlaces& places, bool installFolderCreated,
                         UninstallFileSystem& files, std::string& note) {
    // Neither case leaves a note.
    if (!installFolderCreated || places.others.any) return;
    // Protection is tested first, so a protected folder is never handed to RemoveFolderTree; both
    // refusal and failure note the folder.
    if (IsProtectedFolder(places.installFolder, places.protectedFolders) ||
        !files.RemoveFolderTree(places.installFolder))
        note = places.installFolder;
}

}  // namespace setup
