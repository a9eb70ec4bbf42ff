#pragma once
// The names of the files the product keeps in its data folder (GBK, as the
// file system is given them through PathInDirectory). Pages, archives and the
// cached announcement each have one fixed name, which the window, the command
// line's --out and the tests share.
#include <string_view>

namespace tavrin::data_files {

inline constexpr std::string_view kNamePage = "NamePf.htm";           // the name report shown
inline constexpr std::string_view kNamePlainPage = "NamePf2011.htm";  // the same without the announcement
inline constexpr std::string_view kNameText = "NamePf.txt";           // its plain-text twin
inline constexpr std::string_view kFourPillarPage = "生辰八字.htm";
inline constexpr std::string_view kFavourablePage = "xys.htm";
inline constexpr std::string_view kSolarTermPage = "jieqi.htm";
inline constexpr std::string_view kTermLink = "ok.htm";  // empty: its links are turned into term pages
inline constexpr std::string_view kBatchPage = "批量测名.htm";
inline constexpr std::string_view kSuggestPage = "智能起名.htm";  // the names the suggestion window found
inline constexpr std::string_view kBatchArchive = "批量测名存档.txt";  // the batch list as last left
inline constexpr std::string_view kAnnouncement = "update.ini";        // the site's last answer
inline constexpr std::string_view kRootNotice = "用户注意.txt";        // in the data root, beside the folder
inline constexpr std::string_view kInstanceLock = "Tavrin.lock";  // locked while a window runs (InstanceLock)

}  // namespace tavrin::data_files
