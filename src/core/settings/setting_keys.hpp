#pragma once
// The keys of the settings file, all in the section named after the product.
// The window, the batch window and the tests read and write them by these
// names only.
#include <string_view>

namespace tavrin::setting_keys {

inline constexpr std::string_view kSolarYear = "设置_年";  // selected indices of the date lists
inline constexpr std::string_view kSolarMonth = "设置_月";
inline constexpr std::string_view kSolarDay = "设置_日";
inline constexpr std::string_view kSolarHour = "设置_时";
inline constexpr std::string_view kDateKind = "设置_日期类型";  // 0 solar, 1 lunar
inline constexpr std::string_view kLunarYear = "设置_年2";
inline constexpr std::string_view kLunarMonth =
    "设置_月2";  // the lunar month by its name ("闰四"), kept across years
inline constexpr std::string_view kLunarDay = "设置_日2";  // selected indices of the lunar day and hour lists
inline constexpr std::string_view kLunarHour = "设置_时2";
inline constexpr std::string_view kSurname = "设置_姓";
inline constexpr std::string_view kGiven = "设置_名";
inline constexpr std::string_view kMale = "设置_性别值";             // 真 or 假
inline constexpr std::string_view kSortByScore = "设置_按分数排序";  // the batch window's check box, 真 or 假
// The suggestion window's options (its surname and sex follow the main window).
inline constexpr std::string_view kSuggestByElement = "起名_按喜用神";   // 真 or 假
inline constexpr std::string_view kSuggestLength = "起名_字数";          // 1 or 2
inline constexpr std::string_view kSuggestFixed = "起名_固定字";         // one character, or empty
inline constexpr std::string_view kSuggestFixedPlace = "起名_固定位置";  // 1 or 2
inline constexpr std::string_view kSuggestAvoid = "起名_避用字";
inline constexpr std::string_view kSuggestMinimum = "起名_最低分";  // a whole score, 0–100
// The main window's size, place and maximised state: Qt's saved geometry in base64.
inline constexpr std::string_view kWindowGeometry = "设置_窗口";

}  // namespace tavrin::setting_keys
