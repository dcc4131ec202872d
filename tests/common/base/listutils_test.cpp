// Separator lists: item routines, the separator guard and separator detection.
#include "common/base/listutils.h"

#include "qstringprint.h"

#include <gtest/gtest.h>
#include <stdexcept>

// Fixes the rules for lists kept in one string: positions count from 1, and a position outside the
// list is answered with an empty, zero or default value rather than an error. The routines work
// with a shared current separator, which ItemSeparatorGuard switches for its own scope. The tests
// rely on the semicolon being current when they start, so a changed separator must be restored on
// every way out.
TEST(ListUtils, GetItemAndCount) {
    // An empty item followed by a separator is returned as one space, an empty last item as an
    // empty string: in a;;c item 2 is a space, in a; item 2 is empty.
    struct Case {
        const char* list;
        int n;
        const char* item;
    } cases[] = {
        {"a;;c", 1, "a"}, {"a;;c", 2, " "}, {"a;;c", 3, "c"}, {"a;;c", 4, ""}, {"a;;c", 0, ""},
        {"a;", 2, ""},    {"a;", 1, "a"},   {"", 1, ""},      {";", 1, " "},   {"abc", 1, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetItem(QString::fromUtf8(c.list), c.n), QString::fromUtf8(c.item)) << c.list << " " << c.n;

    // The count is the number of separators plus one, except that an empty list has no items.
    EXPECT_EQ(ItemCount(""), 0);
    EXPECT_EQ(ItemCount("a"), 1);
    EXPECT_EQ(ItemCount("a;"), 2);
    EXPECT_EQ(ItemCount(";"), 2);
    EXPECT_EQ(ItemCount(";;"), 3);
    EXPECT_EQ(ItemCount("a;b;"), 3);
}

TEST(ListUtils, CutItems) {
    QString list = ";b";
    // Cutting an empty first item gives an empty string, where GetItem would give a space.
    EXPECT_EQ(CutFirstItem(list), "");
    EXPECT_EQ(list, "b");
    list = "abc";
    EXPECT_EQ(CutFirstItem(list), "abc");
    EXPECT_EQ(list, "");

    list = "a;b;c";
    EXPECT_EQ(CutLastItem(list), "c");
    EXPECT_EQ(list, "a;b");
    list = "a";
    EXPECT_EQ(CutLastItem(list), "a");
    EXPECT_EQ(list, "");
    list = "a;";
    EXPECT_EQ(CutLastItem(list), "");
    EXPECT_EQ(list, "a");
    list = "";
    EXPECT_EQ(CutLastItem(list), "");
}

TEST(ListUtils, SetItemAndIndex) {
    // Position 0 or one past the end appends a single item without filling the gap: a;b with x at
    // 5 becomes a;b;x. An empty value is not appended, but it can empty an existing item. A value
    // holding a separator adds items.
    struct Case {
        const char* list;
        int n;
        const char* value;
        const char* result;
    } cases[] = {
        {"a;b;c", 2, "x", "a;x;c"}, {"", 3, "x", "x"},         {"a;b", 0, "x", "a;b;x"},
        {"a;b", 5, "x", "a;b;x"},   {"a;b", 5, "", "a;b"},     {"a;", 1, "x", "x;"},
        {"a;b", 1, "x;y", "x;y;b"}, {"a;;c", 2, "y", "a;y;c"}, {"a;b", 2, "", "a;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetItem(c.list, c.n, c.value), QString(c.result)) << c.list << " " << c.n << " " << c.value;

    EXPECT_EQ(ItemIndex("B", "a;b;c"), 2);
    EXPECT_EQ(ItemIndex("d", "a;b;c"), 0);
    EXPECT_EQ(ItemIndex("", ";b"), 1);
    EXPECT_EQ(ItemIndex("", "a;;c"), 2);
    // An empty list has no items, so not even an empty one is found.
    EXPECT_EQ(ItemIndex("", ""), 0);
    // A searched text that spans items gives the position of its last piece: b;c covers items 2
    // and 3.
    EXPECT_EQ(ItemIndex("b;c", "a;b;c"), 3);
    // Only whole items match; the ab at the start of abc does not count.
    EXPECT_EQ(ItemIndex("ab", "abc;ab"), 2);
}

TEST(ListUtils, TypedItems) {
    EXPECT_EQ(GetItemInt("1;x;;42", 4), 42);
    EXPECT_EQ(GetItemInt("1;x;;42", 3), 0);
    bool ok = true;
    EXPECT_EQ(GetItemInt("1;x", 2, &ok), 0);
    EXPECT_FALSE(ok);
    // The default stands in for an empty item as well as for a missing one.
    EXPECT_EQ(GetItemIntDef("1;;3", 2, 9), 9);
    EXPECT_EQ(GetItemIntDef("1", 2, 9), 9);
    EXPECT_EQ(GetItemIntDef("1;7", 2, 9), 7);
    // Comma and point are both read as the decimal sign.
    EXPECT_DOUBLE_EQ(GetItemFloat("1,5;2.25;x", 1), 1.5);
    EXPECT_DOUBLE_EQ(GetItemFloat("1,5;2.25;x", 2), 2.25);
    EXPECT_DOUBLE_EQ(GetItemFloat("1,5;2.25;x", 3), 0.0);
    EXPECT_TRUE(GetItemBool("f;w", 2));
    // Only the lower-case w counts as true.
    EXPECT_FALSE(GetItemBool("f;W", 2));
    EXPECT_TRUE(GetItemBoolDef("f", 3, true));
    EXPECT_EQ(GetItemColor("FF0000;", 2), 0xFFE0E0u);
    EXPECT_EQ(GetItemColor("1F;", 1), 31u);
}

TEST(ListUtils, GuardRestoresSeparatorAlsoAfterException) {
    ASSERT_EQ(ItemSeparator(), QChar(u';'));
    {
        ItemSeparatorGuard guard(u'|');
        // With the bar as separator the semicolon is plain text, so the items are a;b and c.
        EXPECT_EQ(GetItem("a;b|c", 2), "c");
        {
            ItemSeparatorGuard inner(u'^');
            EXPECT_EQ(ItemCount("a^b^c"), 3);
        }
        EXPECT_EQ(ItemSeparator(), QChar(u'|'));
    }
    EXPECT_EQ(ItemSeparator(), QChar(u';'));

    try {
        ItemSeparatorGuard guard(u'/');
        // Leaving the block by an exception still runs the guard's destructor, which must put the
        // semicolon back.
        throw std::runtime_error("failure while the separator is switched");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ItemSeparator(), QChar(u';'));
    EXPECT_EQ(GetItem("a;b", 2), "b");

    // The column counts from 1 but the result from 0: column 2 of the third line holds 3, so the
    // result is 2. No match gives -1.
    EXPECT_EQ(FindItemInList({"x|1", "y|2", "z|3"}, "3", 2, u'|'), 2);
    EXPECT_EQ(FindItemInList({"x|1"}, "9", 2, u'|'), -1);
    EXPECT_EQ(ItemSeparator(), QChar(u';'));
}

TEST(ListUtils, DetectSeparator) {
    // The most frequent candidate wins: two commas against one semicolon.
    EXPECT_EQ(DetectListSeparator("a,b;c,d"), QChar(u','));
    EXPECT_EQ(DetectListSeparator("abc"), QChar(u';'));
    EXPECT_EQ(DetectListSeparator("a\tb\tc|d"), QChar(u'\t'));
    EXPECT_EQ(DetectSeparator("a,b|c", ",|"), QChar(u',')); // tie: the earlier candidate
    EXPECT_EQ(DetectSeparator("abc", ""), QChar(u';'));
}
