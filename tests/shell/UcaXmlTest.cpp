// SPDX-License-Identifier: GPL-3.0-or-later
// The uca.xml editor: our action in and out, every other byte of the user's file kept.
#include "shell/extension/UcaXml.h"

#include <gtest/gtest.h>

namespace {

// The action the tests insert; its unique-id "ours" is the key both PutUcaAction and
// RemoveUcaAction match on.
const std::string kOurs = "<action><name>Vanexa it</name><unique-id>ours</unique-id></action>";

TEST(UcaXml, PutAndRemoveStepOverCommentsCdataAndQuotedAttributes) {
    // Each look-alike of our action or of the closing root tag sits in a comment, CDATA section,
    // quoted attribute, DOCTYPE or processing instruction, so only the real `</actions>` before
    // the trailing comment may be used.
    const std::string user = "<?xml version=\"1.0\"?>\n"
                             "<!DOCTYPE actions [ <!ENTITY x \"y\"> ]>\n"
                             "<!-- <actions><action><unique-id>ours</unique-id></action></actions> -->\n"
                             "<actions>\n"
                             "  <action a='</actions>'><name><![CDATA[</action> <unique-id>ours</unique-id>]]></name>"
                             "<unique-id>theirs</unique-id></action>\n"
                             "  <?pi </actions> ?>\n"
                             "</actions>\n"
                             "<!-- trailing -->\n";
    const std::optional<std::string> put = PutUcaAction(user, "ours", kOurs);
    ASSERT_TRUE(put.has_value());
    const std::size_t end = user.find("</actions>\n<!-- trailing");
    // The action goes just before the real closing root tag, with a tab before it and a newline
    // after it; every other byte is unchanged.
    EXPECT_EQ(*put, user.substr(0, end) + "\t" + kOurs + "\n" + user.substr(end));
    EXPECT_EQ(PutUcaAction(*put, "ours", kOurs), put); // idempotent
    // Removal undoes the insertion byte for byte, taking the tab and newline with it.
    EXPECT_EQ(RemoveUcaAction(*put, "ours"), user);
    EXPECT_EQ(RemoveUcaAction(user, "ours"), user); // the commented and CDATA look-alikes stay
}

TEST(UcaXml, ReplacesOurActionInPlaceAndDropsDuplicates) {
    // The second action spells "ours" with a character reference and the fourth spells it plainly,
    // so ids are matched after references are decoded and both count as ours.
    const std::string user = "<actions>\n"
                             "\t<action><unique-id>a</unique-id></action>\n"
                             "\t<action><unique-id>our&#115;</unique-id><command>old</command></action>\n"
                             "\t<action><unique-id>b</unique-id></action>\n"
                             "\t<action><unique-id>ours</unique-id></action>\n"
                             "</actions>";
    // The first match is replaced where it stands and the later duplicate is dropped together with
    // its line.
    EXPECT_EQ(PutUcaAction(user, "ours", kOurs), "<actions>\n"
                                                 "\t<action><unique-id>a</unique-id></action>\n"
                                                 "\t" +
                                                     kOurs +
                                                     "\n"
                                                     "\t<action><unique-id>b</unique-id></action>\n"
                                                     "</actions>");
    EXPECT_EQ(RemoveUcaAction(user, "ours"), "<actions>\n"
                                             "\t<action><unique-id>a</unique-id></action>\n"
                                             "\t<action><unique-id>b</unique-id></action>\n"
                                             "</actions>");
}

TEST(UcaXml, EmptyRootIsOpenedUp) {
    // A self-closed root is opened into a start and end tag around our action.
    EXPECT_EQ(PutUcaAction("<?xml version=\"1.0\"?>\n<actions/>\n", "ours", kOurs),
              "<?xml version=\"1.0\"?>\n<actions>\n\t" + kOurs + "\n</actions>\n");
    EXPECT_EQ(PutUcaAction(kEmptyUcaFile, "ours", kOurs),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n\t" + kOurs + "\n</actions>\n");
}

TEST(UcaXml, MalformedFilesAreLeftAlone) {
    // Empty text, an unclosed root or action, another root, text before the root, two roots, an
    // unterminated comment or quote, and a mismatched end tag: both functions return nullopt for
    // each.
    for (const char* xml :
         {"", "<actions>", "<actions><action></actions>", "<other/>", "text<actions/>", "<actions></actions><actions/>",
          "<actions><!-- open </actions>", "<actions><action a=\"></action></actions>", "<actions></wrong>"}) {
        EXPECT_FALSE(PutUcaAction(xml, "ours", kOurs).has_value()) << xml;
        EXPECT_FALSE(RemoveUcaAction(xml, "ours").has_value()) << xml;
    }
}

} // namespace
