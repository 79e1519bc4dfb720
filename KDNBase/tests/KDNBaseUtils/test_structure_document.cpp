// The checks of a structure document handed over from outside CATIA: what
// is refused before any parse (and why), what is taken away, and the
// parser's limits named in the reason.

#include <gtest/gtest.h>

#include <string>

#include "KDNStructureDocument.h"

namespace {

// Builds a single empty element whose attributes are a0, a1 and so on; an iCount of 2 yields a0
// and a1, each with the value v. 0 would give the bare element.
std::string Attributes(int iCount) {
  std::string Text = "<structure";
  // The index keeps the names distinct. XML forbids repeating an attribute name on one element, so
  // equal names would get the document refused as malformed, not for the count that the rows of
  // 256 and 257 are about.
  for (int i = 0; i < iCount; ++i) Text += " a" + std::to_string(i) + "=\"v\"";
  return Text + "/>";
}

// A text of the MiB.
std::string Big(int iMiB) { return std::string(static_cast<size_t>(iMiB) * 1024 * 1024, 'x'); }

// The opening tags come first and then as many closing ones, so the outermost element counts as
// level 1 and Nested(256) reaches exactly level 256. 0 gives an empty text.
std::string Nested(int iDepth) {
  std::string Text;
  for (int i = 0; i < iDepth; ++i) Text += "<n>";
  for (int i = 0; i < iDepth; ++i) Text += "</n>";
  return Text;
}

TEST(StructureDocument, RefusalsTakenAwayPartsAndTheParsersLimits) {
  const std::string Plain = "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>";
  // The reason decides which half of the loop below a row goes through. The fragment is compared
  // for taken documents only, so the refused rows leave it empty.
  struct Row {
    const char* what;
    std::string document;
    // "" when the document is taken; else a part of the reason.
    std::string reason;
    // The text that goes into the request when taken.
    std::string fragment;
  };
  // Rows come in pairs around a limit: 256 attributes pass and 257 fail, 256 levels pass and 257
  // fail. 9 MiB are 9,437,184 bytes and stay under 10,000,000, while 12 MiB are 12,582,912. The
  // row in two pieces has 6,291,456 bytes on either side of an entity, each below the limit, so it
  // holds that the joined text is measured. The UTF-16 row gives its length of 10 bytes
  // explicitly, since a plain literal would end at its first NUL.
  const Row Rows[] = {
      {"a plain document", Plain, "", Plain},
      {"a byte-order mark and a declaration",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Plain, "", "\n" + Plain},
      {"a declaration without an encoding", "<?xml version='1.0'?>" + Plain, "", Plain},
      {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Plain,
       "it is declared in the encoding ISO-8859-1; only UTF-8 is read", ""},
      {"UTF-16", std::string("\xFF\xFE<\0s\0/\0>\0", 10), "it is written in UTF-16; only UTF-8 is read", ""},
      {"a NUL", Plain.substr(0, 20) + std::string(1, '\0') + Plain.substr(20),
       "it holds a NUL character", ""},
      {"a document type", "<!DOCTYPE s [<!ENTITY e \"x\">]><s>&e;</s>", "it holds a document type",
       ""},
      {"256 attributes on one element", Attributes(256), "", Attributes(256)},
      {"257 attributes on one element", Attributes(257),
       "an element has more than 256 attributes", ""},
      {"100,000 attributes", Attributes(100000), "has more than 256 attributes", ""},
      {"'=' in values and comments is no attribute",
       "<!-- " + std::string(300, '=') + " --><s a=\"" + std::string(300, '=') + "\" b='>='/>", "",
       "<!-- " + std::string(300, '=') + " --><s a=\"" + std::string(300, '=') + "\" b='>='/>"},
      {"text that would end the element it goes into", "</pdmStructure><function name=\"x\"/>",
       "it is not well-formed XML (", ""},
      {"nesting of 255 levels", Nested(255), "", Nested(255)},
      {"nesting of 256 levels", Nested(256), "", Nested(256)},
      {"nesting past the parser's limit", Nested(257), "its elements nest deeper than the parser's limit of 256 levels", ""},
      // One element, and nothing beside it but blanks, comments and
      // processing instructions.
      {"comments and an instruction beside the element", "<!-- c -->\n" + Plain + "\n<?pi x?>\n", "",
       "<!-- c -->\n" + Plain + "\n<?pi x?>\n"},
      {"a word", "hello", "it holds text outside its element; it must be one element", ""},
      {"text beside the element", Plain + " and more", "it holds text outside its element", ""},
      {"character data beside the element", "<![CDATA[x]]>" + Plain, "it holds text outside its element", ""},
      {"an empty document", "", "it holds no element; it must be one element", ""},
      {"blanks only", " \n\t\r\n ", "it holds no element; it must be one element", ""},
      {"a declaration and a comment only", "<?xml version=\"1.0\"?><!-- none -->", "it holds no element", ""},
      {"two roots", "<first/><second>two roots side by side</second>",
       "it holds 2 elements side by side; it must be one element", ""},
      {"an attribute of 15 MiB", "<s a=\"" + std::string(15 * 1024 * 1024, 'x') + "\"/>",
       "an attribute value is longer than the parser's limit of 10,000,000 bytes", ""},
      // Every limit of the parser is told with the limit, wherever it lies.
      {"a text of 9 MiB", "<s>" + Big(9) + "</s>", "", "<s>" + Big(9) + "</s>"},
      {"a text of 12 MiB inside the element", "<s>" + Big(12) + "</s>",
       "a text is longer than the parser's limit of 10,000,000 bytes", ""},
      {"a text of 12 MiB in a child", "<s><t>" + Big(12) + "</t></s>",
       "a text is longer than the parser's limit of 10,000,000 bytes", ""},
      {"a text of 12 MiB in two pieces", "<s>" + Big(6) + "&amp;" + Big(6) + "</s>",
       "a text is longer than the parser's limit of 10,000,000 bytes", ""},
      {"a comment of 12 MiB before the element", "<!--" + Big(12) + "--><s/>",
       "a comment is longer than the parser's limit of 10,000,000 bytes", ""},
      {"a comment of 12 MiB inside the element", "<s><!--" + Big(12) + "--></s>",
       "a comment is longer than the parser's limit of 10,000,000 bytes", ""},
      {"character data of 12 MiB", "<s><![CDATA[" + Big(12) + "]]></s>",
       "a character data section is longer than the parser's limit of 10,000,000 bytes", ""},
      {"a processing instruction of 12 MiB", "<?pi " + Big(12) + "?><s/>",
       "a processing instruction is longer than the parser's limit of 10,000,000 bytes", ""},
      {"an element name of 60,000 characters", "<s" + std::string(60000, 'n') + "/>",
       "a name is longer than the parser's limit of 50,000 characters", ""},
      {"an attribute name of 60,000 characters", "<s " + std::string(60000, 'n') + "='v'/>",
       "a name is longer than the parser's limit of 50,000 characters", ""},
  };
  // The checks in the loop are EXPECT and not ASSERT, so a failing row doesn't hide the rows after
  // it.
  for (const Row& Case : Rows) {
    // Fragment and reason are declared anew for each row; otherwise text left by the row before
    // could satisfy a check.
    CATUnicodeString usFragment;
    std::string Reason;
    const bool bTaken = KDNStructureDocument::Check(Case.document, &usFragment, &Reason);
    if (Case.reason.empty()) {
      EXPECT_TRUE(bTaken) << Case.what << ": " << Reason;
      // The fragment must match to the byte. After a byte-order mark and a declaration, the
      // newline that followed the declaration is still there, and comments beside the element stay
      // too.
      EXPECT_EQ(Case.fragment, usFragment.ConvertToStdString()) << Case.what;
    } else {
      EXPECT_FALSE(bTaken) << Case.what;
      // The row's reason may be just a part of the message: "it holds no element" also matches the
      // longer sentence that goes on with "it must be one element". The full reason is printed on
      // a mismatch.
      EXPECT_NE(std::string::npos, Reason.find(Case.reason)) << Case.what << ": " << Reason;
    }
  }
}

}  // namespace
