// Writing nodes to strings and files, round trips, options and parse failures.

#include <sys/stat.h>

#include "CATFileIO.h"
#include "XMLTestSupport.h"

using namespace xmltest;

namespace {

// Values that must survive writing and reading back unchanged.
const char* const kValues[] = {
    "plain",
    ("Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"),  // non-ASCII, one outside the BMP
    "&amp;",
    "a < b > c & d",
    "quotes \" and ' apostrophes",
    "]]> and <![CDATA[",
    "tab\tline\nfeed\r\nreturn",
    "  leading and trailing blanks  ",
    "",
};

std::string Read(const CATIDOMElement_var& iElement, bool iAsAttribute) {
  return iAsAttribute ? Attr(iElement, "v") : CharData(iElement);
}

}  // namespace

TEST(XMLWriter, RoundTripOfBuiltValues) {
  CATIDOMDocument_var doc;
  ASSERT_EQ(S_OK, Builder()->CreateDocument(doc));
  CATIDOMElement_var root;
  ASSERT_EQ(S_OK, doc->CreateElement("root", root));
  ASSERT_EQ(S_OK, doc->AppendChild(root));
  for (const char* value : kValues) {
    CATIDOMElement_var e;
    ASSERT_EQ(S_OK, doc->CreateElement("e", e));
    ASSERT_EQ(S_OK, e->SetAttribute("v", value));
    CATIDOMText_var text;
    ASSERT_EQ(S_OK, doc->CreateTextNode(value, text));
    ASSERT_EQ(S_OK, e->AppendChild(text));
    ASSERT_EQ(S_OK, root->AppendChild(e));
  }
  // Written once, read, written again: the same values and the same text.
  std::string first = WriteString(doc);
  CATIDOMDocument_var again = ParseText(first.c_str());
  ASSERT_TRUE(!!again) << first;
  CATIDOMNodeList_var elements = ByTag(again, "e");
  ASSERT_EQ(sizeof kValues / sizeof *kValues, Length(elements));
  for (unsigned int i = 0; i < Length(elements); ++i) {
    SCOPED_TRACE(kValues[i]);
    EXPECT_EQ(kValues[i], Read(Item(elements, i), true));
    EXPECT_EQ(kValues[i], Read(Item(elements, i), false));
  }
  // The text is stable from the first reading on (an empty text node written
  // as <e></e> reads back as no node at all).
  std::string second = WriteString(again);
  EXPECT_EQ(second, WriteString(ParseText(second.c_str())));
  // Escaped exactly once.
  EXPECT_NE(std::string::npos, first.find("v=\"&amp;amp;\""));
  EXPECT_EQ(std::string::npos, first.find("&amp;amp;amp;"));
}

TEST(XMLWriter, RoundTripOfParsedDocumentKeepsEverything) {
  const char text[] =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<r a=\"x&amp;y\">\n"
      "  <!-- c -->\n"
      "  <t>&lt;&amp;amp;&gt; \xC3\xA9</t><c><![CDATA[<raw> &amp; ]]]]><![CDATA[>]]></c>\n"
      "  <?pi data?>\n"
      "</r>\n";
  CATIDOMDocument_var doc = ParseText(text);
  ASSERT_TRUE(!!doc);
  EXPECT_EQ("<&amp;> \xC3\xA9", CharData(First(doc, "t")));
  EXPECT_EQ("<raw> &amp; ]]>", CharData(First(doc, "c")));
  std::string written = WriteString(doc);
  CATIDOMDocument_var again = ParseText(written.c_str());
  ASSERT_TRUE(!!again) << written;
  EXPECT_EQ("x&y", Attr(Root(again), "a"));
  EXPECT_EQ("<&amp;> \xC3\xA9", CharData(First(again, "t")));
  EXPECT_EQ("<raw> &amp; ]]>", CharData(First(again, "c")));
  EXPECT_EQ(written, WriteString(again));
  // Whitespace, comment and processing instruction all kept in place.
  CATIDOMNodeList_var children;
  ASSERT_EQ(S_OK, Root(again)->GetChildNodes(children));
  EXPECT_EQ(8u, Length(children));
}

TEST(XMLWriter, StringAndFileForms) {
  CATIDOMDocument_var doc = ParseText("<r><o k=\"\xC3\xA9\"/></r>");
  // A document carries its declaration; an element is markup alone.
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><o k=\"\xC3\xA9\"/></r>\n", WriteString(doc));
  EXPECT_EQ("<o k=\"\xC3\xA9\"/>", WriteString(First(doc, "o")));

  TempFolder folder;
  CATListValCATUnicodeString names, values;
  names.Append("CATExpandEntityReferences");
  values.Append("false");
  names.Append("CATEncoding");
  values.Append("UTF-8");
  std::string path = folder.File("out.xml");
  WriteBytes(path, "old content");
  ASSERT_EQ(S_OK, Builder()->Write(First(doc, "o"), CATUnicodeString(path.c_str()), names, values));
  // UTF-8 bytes, declaration, no byte order mark; the old file replaced and
  // no temporary file left behind.
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<o k=\"\xC3\xA9\"/>\n", ReadBytes(path));
  EXPECT_EQ(std::vector<std::string>{"out.xml"}, folder.Listing());
  CATIDOMDocument_var back = ParseFile(path);
  ASSERT_TRUE(!!back);
  EXPECT_EQ("\xC3\xA9", Attr(Root(back), "k"));
}

TEST(XMLWriter, FailedWritesReportAndLeaveNothingBehind) {
  CATIDOMDocument_var doc = ParseText("<r/>");
  TempFolder folder;
  CATListValCATUnicodeString none;
  std::filesystem::create_directory(folder.File("taken"));
  WriteBytes(folder.File("taken/keep"), "x");
  const std::string paths[] = {folder.File("missing/out.xml"), folder.File("taken"), folder.Path() + "/"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    HRESULT hr = Builder()->Write(doc, CATUnicodeString(path.c_str()), none, none);
    EXPECT_TRUE(FAILED(hr));
    CATError* error = CATError::CATGetLastError(hr);
    ASSERT_NE(nullptr, error);
    EXPECT_NE(std::string::npos, error->GetNLSMessage().ConvertToStdString().find(path));
    error->Release();
  }
  EXPECT_EQ(std::vector<std::string>{"taken"}, folder.Listing());
  EXPECT_EQ("x", ReadBytes(folder.File("taken/keep")));
  EXPECT_EQ(E_INVALIDARG, Builder()->Write(doc, CATUnicodeString(), none, none));
  EXPECT_EQ(E_POINTER, Builder()->Write(doc, static_cast<CATUnicodeString*>(nullptr), none, none));
  EXPECT_EQ(E_INVALIDARG, Builder()->Write(CATIDOMNode_var(), CATUnicodeString("x.xml"), none, none));
}

namespace xml_writer_tests {

unsigned ModeOf(const std::string& iPath) {
  struct stat st;
  return ::stat(iPath.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0xFFFFu;
}

// The file creation mask most sessions have, for the time of a test.
class UsualMask {
 public:
  UsualMask() : _old(::umask(022)) {}
  ~UsualMask() { ::umask(_old); }

 private:
  mode_t _old;
};

}  // namespace xml_writer_tests

using namespace xml_writer_tests;

TEST(XMLWriter, WrittenFilesAreForTheirOwnerOnly) {
  UsualMask mask;
  CATIDOMDocument_var doc = ParseText("<r/>");
  TempFolder folder;
  CATListValCATUnicodeString none;
  // The mode of the file replaced is kept only when it allows less.
  struct Case {
    unsigned before;  // 0: no file before
    unsigned after;
  } cases[] = {{0, 0600}, {0600, 0600}, {0644, 0600}, {0400, 0400}};
  const std::string path = folder.File("KDNDownloadedFiles.xml");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (c.before) {
      WriteBytes(path, "old");
      ASSERT_EQ(0, ::chmod(path.c_str(), c.before));
    }
    ASSERT_EQ(S_OK, Builder()->Write(doc, CATUnicodeString(path.c_str()), none, none));
    EXPECT_EQ(c.after, ModeOf(path));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>\n", ReadBytes(path));
  }
}

TEST(XMLWriter, ATemporaryFileLeftByAKilledWriteIsGoneAfterTheNextWrite) {
  UsualMask mask;
  CATIDOMDocument_var doc = ParseText("<r>complete</r>");
  TempFolder folder;
  CATListValCATUnicodeString none;
  const std::string path = folder.File("out.xml");
  WriteBytes(path, "<r>old</r>");
  ASSERT_EQ(0, ::chmod(path.c_str(), 0600));
  // What a writer killed half-way through leaves behind.
  const std::string temporary = CATReplaceFileTemporaryPath(path);
  WriteBytes(temporary, "<r>compl");
  ASSERT_EQ(S_OK, Builder()->Write(doc, CATUnicodeString(path.c_str()), none, none));
  EXPECT_EQ(std::vector<std::string>{"out.xml"}, folder.Listing());
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>complete</r>\n", ReadBytes(path));
  EXPECT_EQ(0600u, ModeOf(path));
}

TEST(XMLWriter, NothingDeeperThanTheParserReadsIsWritten) {
  // A chain of elements iLevels deep, the root counting as one, and its
  // deepest element.
  auto chain = [](int iLevels, CATIDOMDocument_var& oDocument, CATIDOMElement_var& oDeepest) {
    ASSERT_EQ(S_OK, Builder()->CreateDocument(oDocument));
    CATIDOMElement_var parent;
    ASSERT_EQ(S_OK, oDocument->CreateElement("a", parent));
    ASSERT_EQ(S_OK, oDocument->AppendChild(parent));
    for (int level = 2; level <= iLevels; ++level) {
      CATIDOMElement_var child;
      ASSERT_EQ(S_OK, oDocument->CreateElement("a", child));
      ASSERT_EQ(S_OK, parent->AppendChild(child));
      parent = child;
    }
    oDeepest = parent;
  };
  TempFolder folder;
  CATListValCATUnicodeString none;
  const std::string path = folder.File("deep.xml");
  const CATUnicodeString usPath(path.c_str());
  CATIDOMDocument_var doc;
  CATIDOMElement_var deepest;
  chain(257, doc, deepest);
  // At the limit: written, and read back.
  CATUnicodeString text;
  ASSERT_EQ(S_OK, Builder()->Write(doc, &text, none, none));
  ASSERT_EQ(S_OK, Builder()->Write(doc, usPath, none, none));
  HRESULT hr = E_FAIL;
  EXPECT_TRUE(ParseText(text, &hr) != NULL_var);
  EXPECT_EQ(S_OK, hr);
  EXPECT_TRUE(ParseFile(path, &hr) != NULL_var);
  EXPECT_EQ(S_OK, hr);
  // One level more: neither the document nor the root element is written,
  // and the file written before stays.
  const std::string before = ReadBytes(path);
  CATIDOMElement_var extra;
  ASSERT_EQ(S_OK, doc->CreateElement("a", extra));
  ASSERT_EQ(S_OK, deepest->AppendChild(extra));
  text = "unchanged";
  EXPECT_TRUE(FAILED(Builder()->Write(doc, &text, none, none)));
  EXPECT_TRUE(FAILED(Builder()->Write(Root(doc), &text, none, none)));
  EXPECT_EQ("unchanged", text.ConvertToStdString());
  hr = Builder()->Write(doc, usPath, none, none);
  EXPECT_TRUE(FAILED(hr));
  CATError* error = CATError::CATGetLastError(hr);
  ASSERT_NE(nullptr, error);
  EXPECT_NE(std::string::npos, error->GetNLSMessage().ConvertToStdString().find("deeper than 257"));
  error->Release();
  EXPECT_EQ(before, ReadBytes(path));
  EXPECT_EQ(std::vector<std::string>{"deep.xml"}, folder.Listing());
  // A subtree that is itself within the limit still is.
  CATIDOMNode_var second;
  ASSERT_EQ(S_OK, Root(doc)->GetFirstChild(second));
  EXPECT_EQ(S_OK, Builder()->Write(second, &text, none, none));
}

TEST(XMLWriter, OptionsAreChecked) {
  auto Options = [](std::initializer_list<const char*> iNames, std::initializer_list<const char*> iValues) {
    std::pair<CATListValCATUnicodeString, CATListValCATUnicodeString> lists;
    for (const char* n : iNames) lists.first.Append(n);
    for (const char* v : iValues) lists.second.Append(v);
    return lists;
  };
  CATIDOMDocument_var doc = ParseText("<r/>");
  TempFolder folder;
  std::string path = folder.File("doc.xml");
  WriteBytes(path, "<r/>");
  struct Case {
    const char* what;
    std::pair<CATListValCATUnicodeString, CATListValCATUnicodeString> options;
    HRESULT read, write;
  } cases[] = {
      {"none", Options({}, {}), S_OK, S_OK},
      {"validation off, any case", Options({"catdovalidation"}, {"FALSE"}), S_OK, E_INVALIDARG},
      {"validation on", Options({"CATDoValidation"}, {"true"}), E_NOTIMPL, E_INVALIDARG},
      {"unknown name", Options({"CATIgnoreEverything"}, {"true"}), E_INVALIDARG, E_INVALIDARG},
      {"lists of different sizes", Options({"CATDoValidation"}, {}), E_INVALIDARG, E_INVALIDARG},
      {"encoding UTF-8", Options({"CATEncoding"}, {"utf-8"}), E_INVALIDARG, S_OK},
      {"another encoding", Options({"CATEncoding"}, {"ISO-8859-1"}), E_INVALIDARG, E_INVALIDARG},
      {"entity references", Options({"CATExpandEntityReferences"}, {"true"}), E_INVALIDARG, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CATIDOMDocument_var parsed;
    EXPECT_EQ(c.read, Builder()->Parse(CATUnicodeString(path.c_str()), parsed, c.options.first, c.options.second));
    CATUnicodeString out;
    EXPECT_EQ(c.write, Builder()->Write(doc, &out, c.options.first, c.options.second));
    CATIXMLSAXFactory_var factory;
    ASSERT_EQ(S_OK, CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory));
    CATISAXParser_var parser;
    EXPECT_EQ(c.read, factory->CreateParser(parser, c.options.first, c.options.second));
  }
}

TEST(XMLWriter, ParseFailuresCarryTheirReason) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::string path;
    const char* content;  // null: no file
    int line;
  } cases[] = {
      {"mismatched tags", folder.File("bad.xml"), "<r>\n<a>\n</b>\n</r>", 3},
      {"empty file", folder.File("empty.xml"), "", 0},
      {"missing file", folder.File("none.xml"), nullptr, 0},
      {"a folder", folder.Path(), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.content) WriteBytes(c.path, c.content);
    HRESULT hr = S_OK;
    CATIDOMDocument_var doc = ParseFile(c.path, &hr);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(doc == NULL_var);
    CATError* error = CATError::CATGetLastError(hr);
    ASSERT_NE(nullptr, error);
    CATSAXParseException* exception = dynamic_cast<CATSAXParseException*>(error);
    ASSERT_NE(nullptr, exception);
    EXPECT_EQ(c.path, exception->GetSystemId().ConvertToStdString());
    EXPECT_FALSE(exception->GetMessage().IsNull());
    if (c.line) {
      EXPECT_EQ(c.line, exception->GetLineNumber());
    }
    EXPECT_NE(std::string::npos, error->GetNLSMessage().ConvertToStdString().find(c.path));
    error->Release();
  }
}

TEST(XMLWriter, EncodingsOfTheInput) {
  // A Unicode text is taken as it is, whatever its declaration says.
  CATIDOMDocument_var doc =
      ParseText("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xC3\xA9\xE2\x82\xAC</r>");
  ASSERT_TRUE(!!doc);
  EXPECT_EQ("\xC3\xA9\xE2\x82\xAC", CharData(Root(doc)));
  // Bytes follow their declaration.
  CATIXMLSAXFactory_var factory;
  ASSERT_EQ(S_OK, CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory));
  const char latin1[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>";
  CATISAXInputSource_var source;
  ASSERT_EQ(S_OK, factory->CreateInputSourceFromMemoryBuffer(latin1, sizeof latin1 - 1, "latin1", source));
  ReadOptions options;
  CATIDOMDocument_var parsed;
  ASSERT_EQ(S_OK, Builder()->Parse(source, parsed, options.names, options.values));
  EXPECT_EQ("\xC3\xA9", CharData(Root(parsed)));
  // Bytes that are not what they claim to be are refused.
  const char broken[] = "<r>\xC3</r>";
  ASSERT_EQ(S_OK, factory->CreateInputSourceFromMemoryBuffer(broken, sizeof broken - 1, "broken", source));
  EXPECT_TRUE(FAILED(Builder()->Parse(source, parsed, options.names, options.values)));
}

TEST(XMLWriter, FactoriesKnowTheirImplementations) {
  CATIXMLDOMDocumentBuilder_var builder;
  EXPECT_EQ(S_OK, CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C5_DOM, builder));
  EXPECT_TRUE(!!builder);
  EXPECT_EQ(S_OK, CreateCATIXMLDOMDocumentBuilder(builder, CLSID_XML4C_DOM));
  EXPECT_TRUE(!!builder);
  EXPECT_EQ(E_INVALIDARG, CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_SAX, builder));
  EXPECT_TRUE(builder == NULL_var);
  CATIXMLSAXFactory_var factory;
  EXPECT_EQ(E_INVALIDARG, CreateCATIXMLSAXFactory(CLSID_XML4C_DOM, factory));
  EXPECT_TRUE(factory == NULL_var);
  EXPECT_EQ(S_OK, CreateCATIXMLSAXFactory(factory, CLSID_XML4C_SAX));
  EXPECT_TRUE(!!factory);
}

TEST(XMLWriter, ElementsWrittenOneAfterAnotherEachGiveOnlyTheirOwnText) {
  // Elements of two documents, large and small, plain and escaped, written in
  // turn to strings: each text is the element alone, as written by itself
  // the first time, whatever was written before it.
  CATIDOMDocument_var first = ParseText(
      "<r><a k=\"1\">one</a><b q=\"&lt;&amp;&quot;\">x &lt; y &amp; z</b>"
      "<c>Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80</c><d/></r>");
  ASSERT_TRUE(!!first);
  std::string big = "<r><big>";
  for (int i = 0; i < 2000; ++i) big += "<v n=\"entry" + std::to_string(i) + "\">value " + std::to_string(i) + "</v>";
  big += "</big></r>";
  CATIDOMDocument_var second = ParseText(big.c_str());
  ASSERT_TRUE(!!second);
  const std::vector<CATIDOMElement_var> elements = {First(first, "a"), First(second, "big"), First(first, "b"),
                                                    First(first, "c"), First(second, "v"), First(first, "d")};
  const std::vector<std::string> expected = {
      "<a k=\"1\">one</a>", "", "<b q=\"&lt;&amp;&quot;\">x &lt; y &amp; z</b>",
      "<c>Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80</c>", "<v n=\"entry0\">value 0</v>", "<d/>"};
  std::vector<std::string> once;
  for (const CATIDOMElement_var& element : elements) once.push_back(WriteString(element));
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i].empty()) continue;
    EXPECT_EQ(expected[i], once[i]) << i;
  }
  EXPECT_GT(once[1].size(), 40000u);
  EXPECT_EQ(0u, once[1].rfind("<big><v n=\"entry0\">", 0)) << once[1].substr(0, 60);
  EXPECT_EQ(once[1].size() - 6, once[1].rfind("</big>"));
  // Again in the other order, and after a write that was refused.
  CATIDOMDocument_var deep;
  ASSERT_EQ(S_OK, Builder()->CreateDocument(deep));
  CATIDOMElement_var parent;
  ASSERT_EQ(S_OK, deep->CreateElement("a", parent));
  ASSERT_EQ(S_OK, deep->AppendChild(parent));
  for (int level = 2; level <= 300; ++level) {
    CATIDOMElement_var child;
    ASSERT_EQ(S_OK, deep->CreateElement("a", child));
    ASSERT_EQ(S_OK, parent->AppendChild(child));
    parent = child;
  }
  CATListValCATUnicodeString none;
  for (size_t n = elements.size(); n-- > 0;) {
    CATUnicodeString text("unchanged");
    EXPECT_TRUE(FAILED(Builder()->Write(Root(deep), &text, none, none)));
    EXPECT_EQ(once[n], WriteString(elements[n])) << n;
  }
}
