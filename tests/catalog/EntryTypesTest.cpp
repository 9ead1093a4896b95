#include "catalog/EntryTypes.h"

#include "core/EntryCodes.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

namespace aw::catalog {
namespace {

using namespace core::EntryCode;

TEST(EntryTypesTest, eachTypeHasItsClassAndImage) {
    const struct {
        int code;
        EntryClass entryClass;
        int image;
    } cases[] = {
        {RatedChapter, EntryClass::Chapter, 1},
        {UnratedChapter, EntryClass::Chapter, 3},
        {StandardFeature, EntryClass::Feature, 5},
        {YesNoFeature, EntryClass::Feature, 13},
        {AlternativeFeature, EntryClass::Feature, 11},
        {IncrementalFeature, EntryClass::Feature, 15},
        {TextValue, EntryClass::Value, 7},
        {RatedValue, EntryClass::Value, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(classOf(c.code), c.entryClass);
        ASSERT_NE(typeOf(c.code), nullptr);
        EXPECT_EQ(closedImageOf(c.code), c.image);
    }
    // Older chapter codes the type list does not offer show like a rated chapter.
    EXPECT_EQ(typeOf(3), nullptr);
    EXPECT_EQ(classOf(3), EntryClass::Chapter);
    EXPECT_EQ(closedImageOf(3), 1);
}

// The workspace lies below the checklist management and keeps its own copy of the images for
// loading the trees; it must show every code as the table does.
TEST(EntryTypesTest, workspaceTreesUseTheImagesOfTheTable) {
    for (int code = RatedChapter; code <= RatedValue; ++code) {
        EXPECT_EQ(workspace::closedImageOf(code), closedImageOf(code)) << code;
    }
}

} // namespace
} // namespace aw::catalog
