// What the parser refuses to read: external entities, document type
// definitions, entity declarations, the network, runaway entity expansion,
// NUL characters and files that are no regular files; and that a file is read
// only once.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../LocalInterfaces/CATXMLFileSeam.h"
#include "XMLTestSupport.h"
#include "CATSystemTestSupport.h"

using namespace xmltest;

namespace {

const char kSecret[] = "TOP-SECRET-CONTENT";

// Collects what an error handler is told.
class RecordingErrors : public CATSAXHandlerBase {
 public:
  std::string log;
  int fatal = 0;
  HRESULT Warning(CATSAXParseException* e) override { return Note("W", e); }
  HRESULT Error(CATSAXParseException* e) override { return Note("E", e); }
  HRESULT FatalError(CATSAXParseException* e) override {
    ++fatal;
    return Note("F", e);
  }

 private:
  HRESULT Note(const char* iKind, CATSAXParseException* e) {
    log += std::string(iKind) + ":" + (e ? e->GetMessage().ConvertToStdString() : "") + "\n";
    return S_OK;
  }
};

std::string LastErrorMessage(HRESULT iHR) {
  CATError* error = CATError::CATGetLastError(iHR);
  if (!error) return "(no error)";
  std::string text = error->GetNLSMessage().ConvertToStdString();
  error->Release();
  return text;
}

std::string Everything(const CATIDOMDocument_var& iDocument) { return WriteString(iDocument); }

}  // namespace

class XMLSecurity : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(_folder.Path().empty());
    WriteBytes(_folder.File("secret.txt"), kSecret);
    WriteBytes(_folder.File("secret.dtd"),
               std::string("<!ENTITY leak \"") + kSecret + "\"><!ATTLIST r fromdtd CDATA \"" + kSecret + "\">");
  }
  // Writes the document beside the secret files and parses it by path, so
  // that relative system identifiers would find them.
  CATIDOMDocument_var ParseHere(const std::string& iText, HRESULT* oResult) {
    std::string path = _folder.File("doc.xml");
    WriteBytes(path, iText);
    return ParseFile(path, oResult);
  }
  TempFolder _folder;
};

TEST_F(XMLSecurity, ExternalEntitiesAreNeverRead) {
  const std::string file = "file://" + _folder.File("secret.txt");
  const char* const documents[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"secret.txt\">]><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"secret.txt\">]><r><a>&x;</a></r>",
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"http://127.0.0.1:9/secret\">]><r>&x;</r>",
      "<!DOCTYPE r [<!ENTITY x PUBLIC \"-//x//y\" \"secret.txt\"><!ENTITY i \"in\">]><r>&i;&x;</r>",
      // Declared external, used only through an internal entity.
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"secret.txt\"><!ENTITY i \"&x;\">]><r>&i;</r>",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    HRESULT hr = S_OK;
    CATIDOMDocument_var doc = ParseHere(text, &hr);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(doc == NULL_var);
    EXPECT_EQ(std::string::npos, LastErrorMessage(hr).find(kSecret));
  }
  // Through a string too, with an absolute file URI; the error handler hears why.
  RecordingErrors* errors = new RecordingErrors;
  HRESULT hr = S_OK;
  CATIDOMDocument_var doc =
      ParseText(("<!DOCTYPE r [<!ENTITY x SYSTEM \"" + file + "\">]><r>&x;</r>").c_str(), &hr, errors);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(1, errors->fatal);
  EXPECT_NE(std::string::npos, errors->log.find("Entity 'x' is declared in the document")) << errors->log;
  EXPECT_EQ(std::string::npos, errors->log.find(kSecret));
  errors->Release();
}

TEST_F(XMLSecurity, DocumentTypeDefinitionsAreNotLoaded) {
  HRESULT hr = E_FAIL;
  // An external DOCTYPE is kept and ignored: no default attribute from it.
  CATIDOMDocument_var doc = ParseHere("<!DOCTYPE r SYSTEM \"secret.dtd\"><r/>", &hr);
  ASSERT_EQ(S_OK, hr);
  CATBoolean has = TRUE;
  ASSERT_EQ(S_OK, Root(doc)->HasAttribute("fromdtd", has));
  EXPECT_FALSE(has);
  EXPECT_EQ(std::string::npos, Everything(doc).find(kSecret));

  // With an internal subset as well: the external part is still not loaded.
  doc = ParseHere("<!DOCTYPE r SYSTEM \"secret.dtd\" [<!ELEMENT r ANY>]><r>v</r>", &hr);
  ASSERT_EQ(S_OK, hr) << LastErrorMessage(hr);
  EXPECT_EQ("v", CharData(Root(doc)));
  ASSERT_EQ(S_OK, Root(doc)->HasAttribute("fromdtd", has));
  EXPECT_FALSE(has);

  // An entity it would declare is not known, so it is refused, not read.
  doc = ParseHere("<!DOCTYPE r SYSTEM \"secret.dtd\"><r>&leak;</r>", &hr);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(std::string::npos, LastErrorMessage(hr).find(kSecret));

  // A parameter entity pulling the file into the internal subset is not read.
  doc = ParseHere("<!DOCTYPE r [<!ENTITY % p SYSTEM \"secret.dtd\"> %p;]><r a=\"1\"/>", &hr);
  if (SUCCEEDED(hr)) {
    ASSERT_EQ(S_OK, Root(doc)->HasAttribute("fromdtd", has));
    EXPECT_FALSE(has);
    EXPECT_EQ(std::string::npos, Everything(doc).find(kSecret));
  }
  doc = ParseHere("<!DOCTYPE r [<!ENTITY % p SYSTEM \"secret.dtd\"> %p;]><r>&leak;</r>", &hr);
  EXPECT_TRUE(FAILED(hr));
}

TEST_F(XMLSecurity, EntityDeclarationsAreRefused) {
  // No document read here declares entities: any declaration is refused
  // where it stands, whether the entity is used or not.
  const char* const documents[] = {
      "<!DOCTYPE r [<!ENTITY e \"x&#38;amp;y\">]><r a=\"&e;\">1&e;2</r>",
      "<!DOCTYPE r [<!ENTITY e \"unused\">]><r/>",
      "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]><r>&e;</r>",
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"secret.txt\">]><r/>",
      "<!DOCTYPE r [<!NOTATION n SYSTEM \"n\"><!ENTITY e SYSTEM \"secret.txt\" NDATA n>]><r/>",
      "<!DOCTYPE r [<!ENTITY lt \"&#38;#60;\">]><r>&lt;</r>",
      "<!DOCTYPE r SYSTEM \"secret.dtd\" [<!ENTITY e \"x\">]><r>&e;</r>",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    HRESULT hr = S_OK;
    CATIDOMDocument_var doc = ParseHere(text, &hr);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(doc == NULL_var);
    EXPECT_NE(std::string::npos, LastErrorMessage(hr).find("is declared in the document: entity declarations are "
                                                           "not read"))
        << LastErrorMessage(hr);
  }
  // The predefined entities and character references are still read, once.
  HRESULT hr = E_FAIL;
  CATIDOMDocument_var doc = ParseHere("<r a=\"&lt;&amp;lt;&#38;\">&gt;&amp;gt;&#x263A;</r>", &hr);
  ASSERT_EQ(S_OK, hr) << LastErrorMessage(hr);
  EXPECT_EQ("<&lt;&", Attr(Root(doc), "a"));
  EXPECT_EQ(">&gt;\xE2\x98\xBA", CharData(Root(doc)));
  // So is the document type of the structure archive: it names its
  // definition, which is never read.
  doc = ParseHere("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE RVQArchive SYSTEM \"RVQArchive.dtd\">\n"
                  "<RVQArchive Version=\"1.0\" CreatedBy=\"KDN\" Key=\"\" >\n</RVQArchive>\n",
                  &hr);
  EXPECT_EQ(S_OK, hr) << LastErrorMessage(hr);
}

TEST_F(XMLSecurity, ManyEntityReferencesAreRefusedAtTheFirst) {
  // Replacing a million references to a one-character entity took libxml2
  // time growing with the square of their number; such documents are refused
  // where the entity is declared, or, when the declaration would be in a
  // definition that is never read, at the first reference.
  std::string references;
  references.reserve(3000000);
  for (int i = 0; i < 1000000; ++i) references += "&e;";
  std::string gaps;
  for (int i = 0; i < 5000; ++i) gaps += std::string(1000, 'a') + "&e;";
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"declared", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>" + references + "</r>", "Entity 'e' is declared"},
      {"declared, text between", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>" + gaps + "</r>", "Entity 'e' is declared"},
      {"in text", "<!DOCTYPE r SYSTEM \"secret.dtd\"><r>" + references + "</r>",
       "Entity 'e' is not declared in the document"},
      {"in an attribute", "<!DOCTYPE r SYSTEM \"secret.dtd\"><r a=\"" + references + "\"/>",
       "Entity 'e' is not declared in the document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingErrors* errors = new RecordingErrors;
    HRESULT hr = S_OK;
    CATIDOMDocument_var doc = ParseText(CATUnicodeString(c.text.data(), c.text.size()), &hr, errors);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(doc == NULL_var);
    EXPECT_EQ(1, errors->fatal) << errors->log;
    EXPECT_NE(std::string::npos, LastErrorMessage(hr).find(c.reason)) << LastErrorMessage(hr);
    errors->Release();
  }
  // References to the predefined entities are no declared entities: a
  // million of them read as they always did.
  std::string ampersands = "<r>";
  for (int i = 0; i < 1000000; ++i) ampersands += "&amp;";
  ampersands += "</r>";
  HRESULT hr = E_FAIL;
  CATIDOMDocument_var doc = ParseText(CATUnicodeString(ampersands.data(), ampersands.size()), &hr);
  ASSERT_EQ(S_OK, hr);
  EXPECT_EQ(std::string(1000000, '&'), CharData(Root(doc)));
}

TEST_F(XMLSecurity, EntityExpansionIsBounded) {
  std::string laughs = "<!DOCTYPE r [<!ENTITY l0 \"lollollollollollollollollollol\">";
  for (int i = 1; i <= 9; ++i) {
    laughs += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&l" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]>";
  // A large entity used many times: 100 kB expanding to 30 MB.
  std::string quadratic = "<!DOCTYPE r [<!ENTITY big \"" + std::string(100000, 'x') + "\">]><r>";
  for (int i = 0; i < 300; ++i) quadratic += "&big;";
  quadratic += "</r>";
  const std::string documents[] = {laughs + "<r>&l9;</r>", laughs + "<r a=\"&l9;\"/>", quadratic};
  for (const std::string& text : documents) {
    auto start = std::chrono::steady_clock::now();
    HRESULT hr = S_OK;
    CATIDOMDocument_var doc = ParseHere(text, &hr);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(FAILED(hr)) << text.substr(0, 60);
    EXPECT_LT(seconds, 10.0);
  }
}

namespace xml_security_tests {

// The seam's view of one parse: how often the file was read, and what it is
// replaced by once read.
std::string g_replacement;
int g_reads = 0;
void ReplaceAfterRead(const std::string& iPath) {
  ++g_reads;
  WriteBytes(iPath, g_replacement);
}

// Parses the file by path through the SAX parser; the text it reports.
HRESULT ParseFileWithSax(const std::string& iPath, std::string& oText) {
  struct Texts : CATSAXHandlerBase {
    std::string text;
    HRESULT Characters(const CATUnicodeString& iChars) override {
      text += iChars.ConvertToStdString();
      return S_OK;
    }
  };
  CATIXMLSAXFactory_var factory;
  EXPECT_EQ(S_OK, CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory));
  CATISAXParser_var parser;
  EXPECT_EQ(S_OK, factory->CreateParser(parser));
  Texts* texts = new Texts;
  parser->SetDocumentHandler(texts);
  HRESULT hr = parser->Parse(CATUnicodeString(iPath.c_str()));
  oText = texts->text;
  parser->SetDocumentHandler(NULL_var);
  texts->Release();
  return hr;
}

using cat_test::ReturnsWithoutAWriter;

// The text as UTF-16LE with a byte order mark (ASCII input).
std::string Utf16(const std::string& iAscii) {
  std::string bytes = "\xFF\xFE";
  for (char c : iAscii) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  return bytes;
}

}  // namespace xml_security_tests

using namespace xml_security_tests;

TEST_F(XMLSecurity, AFileIsReadOnceAndOnlyThatReadIsParsed) {
  // Once read, the file is replaced by one that would pull the secret in
  // through an external entity: a second reading would find it.
  g_replacement = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + _folder.File("secret.txt") + "\">]><r>&x;</r>";
  CATXMLCore::SetFileReadHook(ReplaceAfterRead);
  struct Case {
    const char* first;
    bool read;
    const char* text;
  } cases[] = {
      {"<r>first</r>", true, "first"},
      // Used to be read a second time to replace its entities.
      {"<!DOCTYPE r [<!ENTITY i \"v\">]><r>&i;</r>", false, ""},
  };
  const std::string path = _folder.File("raced.xml");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    WriteBytes(path, c.first);
    g_reads = 0;
    HRESULT hr = S_OK;
    CATIDOMDocument_var doc = ParseFile(path, &hr);
    EXPECT_EQ(1, g_reads);
    EXPECT_EQ(c.read, SUCCEEDED(hr)) << LastErrorMessage(hr);
    if (!!doc) {
      EXPECT_EQ(c.text, CharData(Root(doc)));
      EXPECT_EQ(std::string::npos, Everything(doc).find(kSecret));
    }
    EXPECT_EQ(std::string::npos, LastErrorMessage(hr).find(kSecret));

    WriteBytes(path, c.first);
    g_reads = 0;
    std::string text;
    hr = ParseFileWithSax(path, text);
    EXPECT_EQ(1, g_reads);
    EXPECT_EQ(c.read, SUCCEEDED(hr));
    EXPECT_EQ(c.read ? c.text : "", text);
  }
  CATXMLCore::SetFileReadHook(nullptr);
}

TEST_F(XMLSecurity, NulCharactersAreRefused) {
  // libxml2 takes U+0000 for the end of the input and would drop the rest.
  const std::string documents[] = {
      std::string("<r>ok</r>\0<evil/>", 17),
      std::string("<r>o\0k</r>", 10),
      std::string("\0<r/>", 5),
      Utf16(std::string("<r>ok</r>\0<evil/>", 17)),
      Utf16("<?xml version=\"1.0\"?><r>ok</r>").substr(2) + std::string("\0\0<\0e\0/\0>\0", 10),
      // Far beyond the start of a large file.
      "<r>" + std::string(300000, 'x') + std::string("</r>\0<evil/>", 13),
      Utf16("<r>" + std::string(300000, 'x') + std::string("</r>\0<evil/>", 13)),
  };
  for (const std::string& bytes : documents) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    // As bytes, from memory and from a file.
    CATIXMLSAXFactory_var factory;
    ASSERT_EQ(S_OK, CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory));
    CATISAXInputSource_var source;
    ASSERT_EQ(S_OK, factory->CreateInputSourceFromMemoryBuffer(bytes.data(), static_cast<unsigned int>(bytes.size()),
                                                               "bytes", source));
    ReadOptions options;
    CATIDOMDocument_var doc;
    HRESULT hr = Builder()->Parse(source, doc, options.names, options.values);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_NE(std::string::npos, LastErrorMessage(hr).find("NUL character")) << LastErrorMessage(hr);
    doc = ParseHere(bytes, &hr);
    EXPECT_TRUE(FAILED(hr));
    EXPECT_TRUE(doc == NULL_var);
    std::string text;
    EXPECT_TRUE(FAILED(ParseFileWithSax(_folder.File("doc.xml"), text)));
    EXPECT_EQ("", text);
  }
  // As a Unicode text holding U+0000.
  HRESULT hr = S_OK;
  EXPECT_TRUE(ParseText(CATUnicodeString("<r>ok</r>\0<evil/>", 17), &hr) == NULL_var);
  EXPECT_TRUE(FAILED(hr));
  // UTF-16 holds zero bytes in every ASCII character: that is no NUL.
  CATIDOMDocument_var doc = ParseHere(Utf16("<r>ok</r>"), &hr);
  ASSERT_EQ(S_OK, hr) << LastErrorMessage(hr);
  EXPECT_EQ("ok", CharData(Root(doc)));
}

TEST_F(XMLSecurity, LargeFilesAreReadWholeInOrder) {
  // Several times the size of the blocks a file is read in, and no multiple
  // of it; in UTF-16 too, where every ASCII character holds a zero byte.
  std::string text;
  for (int i = 0; text.size() < 300001; ++i) text += std::to_string(i) + (i % 7 ? " " : "\n");
  const std::string document = "<r><t>" + text + "</t><e n=\"end\"/></r>";
  for (const std::string& bytes : {document, Utf16(document)}) {
    SCOPED_TRACE(bytes.size());
    HRESULT hr = S_OK;
    CATIDOMDocument_var doc = ParseHere(bytes, &hr);
    ASSERT_EQ(S_OK, hr) << LastErrorMessage(hr);
    EXPECT_TRUE(CharData(First(doc, "t")) == text);
    EXPECT_EQ("end", Attr(First(doc, "e"), "n"));
    std::string reported;
    EXPECT_EQ(S_OK, ParseFileWithSax(_folder.File("doc.xml"), reported));
    EXPECT_TRUE(reported == text);
  }
}

TEST_F(XMLSecurity, OnlyRegularFilesAreRead) {
  const std::string fifo = _folder.File("planted.xml");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  HRESULT dom = S_OK, sax = S_OK;
  EXPECT_TRUE(ReturnsWithoutAWriter(fifo, [&] { ParseFile(fifo, &dom); }));
  std::string text;
  EXPECT_TRUE(ReturnsWithoutAWriter(fifo, [&] { sax = ParseFileWithSax(fifo, text); }));
  EXPECT_TRUE(FAILED(dom));
  EXPECT_TRUE(FAILED(sax));
  EXPECT_NE(std::string::npos, LastErrorMessage(dom).find("not a regular file")) << LastErrorMessage(dom);
}

TEST_F(XMLSecurity, ElementsNestAtMostTheLimit) {
  auto nested = [](int iLevels) {
    std::string text;
    for (int i = 0; i < iLevels; ++i) text += "<a>";
    for (int i = 0; i < iLevels; ++i) text += "</a>";
    return text;
  };
  HRESULT hr = E_FAIL;
  EXPECT_TRUE(ParseText(nested(257).c_str(), &hr) != NULL_var);
  EXPECT_EQ(S_OK, hr);
  EXPECT_TRUE(ParseText(nested(258).c_str(), &hr) == NULL_var);
  EXPECT_TRUE(FAILED(hr));
}
