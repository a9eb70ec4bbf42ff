// The one template filler of every page.
#include "core/text/placeholders.hpp"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(FillTemplate, PlaceholdersAndMarkersInOnePassWithoutReadingAValueAgain) {
  const TemplateValues values = {
      {"{/a}", "{/b}"},  // a value that spells a placeholder stays text
      {"{/b}", "B"},
      {"<!--mark-->", "<p>M</p>"},      // a marker, filled wherever it stands
      {"{/lead}", std::string("\xB1")}  // a stray lead byte joins nothing after it
  };
  EXPECT_EQ(FillTemplate("[{/a}][{/b}]<!--mark-->{/lead}{/b}|<!--mark-->", values),
            "[{/b}][B]<p>M</p>\xB1"
            "B|<p>M</p>");
}

TEST(FillTemplate, APlaceWithoutAValueStaysAndTheRestIsFilled) {
  EXPECT_EQ(FillTemplate("{/x} {/y} {/ {/y}} <!-公告内容-!>", {{"{/y}", "Y"}}),
            "{/x} Y {/ Y} <!-公告内容-!>");
  EXPECT_EQ(FillTemplate("", {{"{/y}", "Y"}}), "");
  EXPECT_EQ(FillTemplate("no places", {}), "no places");
}

// B1 7B is a GBK character whose second byte is "{": no key begins there.
TEST(FillTemplate, KeysBeginOnlyOnACharacterBoundary) {
  EXPECT_EQ(FillTemplate("\xB1{/x}{/x}", {{"{/x}", "X"}, {"{/x}{/x}", "both"}}), "\xB1{/x}X");
  EXPECT_EQ(FillTemplate("替换{/x}", {{"{/x}", "X"}}), "替换X");
}

}  // namespace
}  // namespace tavrin
