// SAX events, handler registration and failures.

#include "XMLTestSupport.h"

using namespace xmltest;

// Records every event as one line. A registered handler class, as the
// system's handlers are.
class RecordingHandler : public CATSAXHandlerBase {
  CATDeclareClass;

 public:
  // Read by the tests through their own handler pointer, so it must be copied or compared before
  // the final Release.
  std::vector<std::string> events;
  std::string stopAt;  // EndElement of that name fails

  HRESULT StartDocument() override { return Add("start-document"); }
  HRESULT EndDocument() override { return Add("end-document"); }
  // Builds one line per element, with attributes in index order: Id="P&amp;amp;1" arrives already
  // resolved and is logged as Id=P&1. On the way it checks the attribute list itself, for each
  // start tag of each test.
  HRESULT StartElement(const CATUnicodeString& iName, const CATISAXAttributeList_var& iAttributes) override {
    std::string line = "<" + iName.ConvertToStdString();
    unsigned int n = 0;
    EXPECT_EQ(S_OK, iAttributes->GetLength(n));
    for (unsigned int i = 0; i < n; ++i) {
      CATUnicodeString name, value;
      EXPECT_EQ(S_OK, iAttributes->GetName(i, name));
      EXPECT_EQ(S_OK, iAttributes->GetValue(i, value));
      // The same value must come back by index and by name.
      CATUnicodeString byName;
      EXPECT_EQ(S_OK, iAttributes->GetValue(name, byName));
      EXPECT_EQ(value, byName);
      line += " " + name.ConvertToStdString() + "=" + value.ConvertToStdString();
    }
    // Filled beforehand so that the check can tell a lookup that resets its output from one that
    // leaves it alone: an absent attribute gives S_OK and a null string.
    CATUnicodeString missing("unset");
    EXPECT_EQ(S_OK, iAttributes->GetValue("missing", missing));
    EXPECT_TRUE(missing.IsNull());
    return Add(line + ">");
  }
  HRESULT EndElement(const CATUnicodeString& iName) override {
    // Logged before the result is chosen, so the end tag that stops the parse is still the last
    // event in the list.
    Add("</" + iName.ConvertToStdString() + ">");
    return iName.ConvertToStdString() == stopAt ? E_ABORT : S_OK;
  }
  HRESULT Characters(const CATUnicodeString& iChars) override { return Add("'" + iChars.ConvertToStdString() + "'"); }
  HRESULT ProcessingInstruction(const CATUnicodeString& iTarget, const CATUnicodeString& iData) override {
    return Add("?" + iTarget.ConvertToStdString() + " " + iData.ConvertToStdString());
  }
  HRESULT FatalError(CATSAXParseException* iException) override {
    return Add("fatal line " + std::to_string(iException ? iException->GetLineNumber() : -1));
  }

 private:
  // Returns S_OK so that a callback can log and let the parse go on in one statement.
  HRESULT Add(const std::string& iEvent) {
    events.push_back(iEvent);
    return S_OK;
  }
};

CATImplementClass(RecordingHandler, Implementation, CATSAXHandlerBase, CATNull);

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns a parser. The caller keeps its own reference to the handler and releases it after
// reading the events.
CATISAXParser_var NewParser(RecordingHandler* iHandler) {
  CATIXMLSAXFactory_var factory;
  EXPECT_EQ(S_OK, CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory));
  CATISAXParser_var parser;
  EXPECT_EQ(S_OK, factory->CreateParser(parser));
  // As the system registers them: by the handler interfaces of the component.
  CATISAXDocumentHandler_var documentHandler = iHandler;
  CATISAXErrorHandler_var errorHandler = iHandler;
  EXPECT_TRUE(!!documentHandler);
  EXPECT_TRUE(!!errorHandler);
  EXPECT_EQ(S_OK, parser->SetDocumentHandler(documentHandler));
  EXPECT_EQ(S_OK, parser->SetErrorHandler(errorHandler));
  return parser;
}

}  // namespace

TEST(XMLSAX, EventsOfASmallDocument) {
  TempFolder folder;
  std::string path = folder.File("archive.xml");
  // The DTD named here is not written to the folder, yet the parse must succeed. Neither the
  // document type nor the comment appears among the expected events.
  WriteBytes(path,
             "<?xml version=\"1.0\"?>\n"
             "<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">\n"
             "<RVQArchive>\n"
             " <Part Id=\"P&amp;1\" x='&lt;\xC3\xA9&gt;'>\n"
             "  <Attribute Name=\"n\">a &amp; b<![CDATA[ & c]]><!-- gone --></Attribute>\n"
             "  <?keep me?>\n"
             "  <Empty/>\n"
             " </Part>\n"
             "</RVQArchive>\n");
  RecordingHandler* handler = new RecordingHandler;
  CATISAXParser_var parser = NewParser(handler);
  ASSERT_EQ(S_OK, parser->Parse(CATUnicodeString(path.c_str())));
  // The whole sequence is compared, so a missing, extra or reordered event fails. White space
  // between tags counts as text, and the processing instruction splits it into two runs.
  const std::vector<std::string> expected = {
      "start-document",
      "<RVQArchive>",
      "'\n '",
      "<Part Id=P&1 x=<\xC3\xA9>>",
      "'\n  '",
      "<Attribute Name=n>",
      "'a & b & c'",  // one run of text, entity and CDATA included
      "</Attribute>",
      "'\n  '",
      "?keep me",
      "'\n  '",
      "<Empty>",
      "</Empty>",
      "'\n '",
      "</Part>",
      "'\n'",
      "</RVQArchive>",
      "end-document",
  };
  EXPECT_EQ(expected, handler->events);
  handler->Release();
}

TEST(XMLSAX, FailuresStopTheParse) {
  CATIXMLSAXFactory_var factory;
  ASSERT_EQ(S_OK, CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory));

  // Not well-formed: the error handler hears it before any content.
  RecordingHandler* handler = new RecordingHandler;
  CATISAXParser_var parser = NewParser(handler);
  CATISAXInputSource_var source;
  ASSERT_EQ(S_OK, factory->CreateInputSourceFromMemoryBuffer("<Root>\n<Part>\n</Root>", "InputSourceId", source));
  HRESULT hr = parser->Parse(source);
  EXPECT_TRUE(FAILED(hr));
  // Must stop the test here, since front() on an empty vector is undefined.
  ASSERT_FALSE(handler->events.empty());
  EXPECT_EQ("fatal line 3", handler->events.front());
  // A find result of 0 means the event begins with "fatal"; even start-document would fail this.
  for (const std::string& e : handler->events) EXPECT_EQ(0u, e.find("fatal")) << e;
  CATError* error = CATError::CATGetLastError(hr);
  ASSERT_NE(nullptr, error);
  // The identifier given to the memory source has to appear in the message, in place of a file
  // name.
  EXPECT_NE(std::string::npos, error->GetNLSMessage().ConvertToStdString().find("InputSourceId"));
  error->Release();
  handler->Release();

  // A handler that fails stops everything after it.
  handler = new RecordingHandler;
  // The end of a returns E_ABORT, so b, the end of r and end-document are never reported.
  handler->stopAt = "a";
  parser = NewParser(handler);
  ASSERT_EQ(S_OK, factory->CreateInputSourceFromMemoryBuffer("<r><a/><b/></r>", "id", source));
  // Parse hands back the handler's own code unchanged, and no fatal error is logged for it.
  EXPECT_EQ(E_ABORT, parser->Parse(source));
  EXPECT_EQ((std::vector<std::string>{"start-document", "<r>", "<a>", "</a>"}), handler->events);
  handler->Release();

  // A missing file.
  handler = new RecordingHandler;
  parser = NewParser(handler);
  EXPECT_TRUE(FAILED(parser->Parse(CATUnicodeString("/nonexistent/kdn/structure.xml"))));
  EXPECT_EQ((std::vector<std::string>{"fatal line 0"}), handler->events);
  handler->Release();

  // A parser without handlers parses and reports nothing.
  CATISAXParser_var bare;
  ASSERT_EQ(S_OK, factory->CreateParser(bare));
  ASSERT_EQ(S_OK, factory->CreateInputSourceFromMemoryBuffer("<r/>", "id", source));
  EXPECT_EQ(S_OK, bare->Parse(source));
}
