#pragma once
// The object names of the windows' controls. They are part of the product:
// the window tests find controls by them, and they name the controls in the
// accessibility tree, so they stay as they have always been. The code holds
// each control in a member named for its purpose; these names are set once,
// where the control is made.
namespace tavrin::gui::controls {

// The main window. The buttons of the birth pages take their names from the
// pages' table (core/calendar/birth_pages.cpp): 按钮5, 按钮6 and 按钮8.
inline constexpr char16_t kDateKind[] = u"组合框_日期类型";
inline constexpr char16_t kSolarPanel[] = u"外形框1";
inline constexpr char16_t kSolarYear[] = u"组合框_年";
inline constexpr char16_t kSolarMonth[] = u"组合框_月";
inline constexpr char16_t kSolarDay[] = u"组合框_日";
inline constexpr char16_t kSolarHour[] = u"组合框_时";
inline constexpr char16_t kLunarPanel[] = u"外形框2";
inline constexpr char16_t kLunarYear[] = u"组合框_年2";
inline constexpr char16_t kLunarMonth[] = u"组合框_月2";
inline constexpr char16_t kLunarDay[] = u"组合框_日2";
inline constexpr char16_t kLunarHour[] = u"组合框_时2";
inline constexpr char16_t kSurnameEdit[] = u"姓氏编辑框";
inline constexpr char16_t kGivenEdit[] = u"名字编辑框";
inline constexpr char16_t kMaleRadio[] = u"单选框男";
inline constexpr char16_t kFemaleRadio[] = u"单选框女";
inline constexpr char16_t kNameTestButton[] = u"按钮1";
inline constexpr char16_t kBatchButton[] = u"按钮2";
inline constexpr char16_t kPatronBuddhaButton[] = u"按钮7";
inline constexpr char16_t kSuggestButton[] = u"按钮9";
inline constexpr char16_t kCopyButton[] = u"按钮4";
inline constexpr char16_t kPrintButton[] = u"按钮3";
inline constexpr char16_t kReportView[] = u"超文本浏览框1";
inline constexpr char16_t kHomeLink[] = u"超级链接框1";
inline constexpr char16_t kStatusBar[] = u"状态条1";

// The batch window.
inline constexpr char16_t kBatchNamesEdit[] = u"编辑框1";
inline constexpr char16_t kBatchHint[] = u"透明标签1";
inline constexpr char16_t kBatchStartButton[] = u"按钮2";
inline constexpr char16_t kBatchCloseButton[] = u"按钮1";
inline constexpr char16_t kBatchSortBox[] = u"复选框排序";

// The suggestion window.
inline constexpr char16_t kSuggestSurnameEdit[] = u"起名_姓氏编辑框";
inline constexpr char16_t kSuggestMaleRadio[] = u"起名_单选框男";
// In the main window's status bar when the settings file was not read.
inline constexpr char16_t kSettingsNotice[] = u"标签_设置文件";
inline constexpr char16_t kSuggestFemaleRadio[] = u"起名_单选框女";
inline constexpr char16_t kSuggestEitherRadio[] = u"起名_单选框不限";
inline constexpr char16_t kSuggestElementBox[] = u"起名_复选框喜用神";
inline constexpr char16_t kSuggestLengthList[] = u"起名_组合框字数";
inline constexpr char16_t kSuggestFixedEdit[] = u"起名_固定字编辑框";
inline constexpr char16_t kSuggestFixedPlaceList[] = u"起名_组合框固定位置";
inline constexpr char16_t kSuggestAvoidEdit[] = u"起名_避用字编辑框";
inline constexpr char16_t kSuggestMinimumSpin[] = u"起名_最低分";
inline constexpr char16_t kSuggestRunButton[] = u"起名_按钮开始";
inline constexpr char16_t kSuggestCloseButton[] = u"起名_按钮关闭";

}  // namespace tavrin::gui::controls
