// What the parser refuses to read: external entities, document type
// definitions, the network, and runaway entity expansion.

#include <chrono>

#include "XMLTestSupport.h"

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
  EXPECT_NE(std::string::npos, errors->log.find("External entity 'x' is not read")) << errors->log;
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

  // With an internal subset as well: its entities are replaced (a second,
  // entity-replacing read), the external part is still not loaded.
  doc = ParseHere("<!DOCTYPE r SYSTEM \"secret.dtd\" [<!ENTITY i \"v\">]><r>&i;</r>", &hr);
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

TEST_F(XMLSecurity, InternalEntitiesAreReplacedOnce) {
  HRESULT hr = E_FAIL;
  CATIDOMDocument_var doc = ParseHere(
      "<!DOCTYPE r [<!ENTITY e \"x&#38;amp;y\"><!ENTITY w \"[&e;]\">]><r a=\"&w;\">1&w;2<b>&e;</b></r>", &hr);
  ASSERT_EQ(S_OK, hr) << LastErrorMessage(hr);
  // "&#38;amp;" in an entity value is "&amp;" in the entity's text, which reads as "&".
  EXPECT_EQ("[x&y]", Attr(Root(doc), "a"));
  EXPECT_EQ("1[x&y]2", CharData(Root(doc)));
  EXPECT_EQ("x&y", CharData(First(doc, "b")));
  // No entity-reference node is left behind.
  CATIDOMNodeList_var children;
  ASSERT_EQ(S_OK, Root(doc)->GetChildNodes(children));
  EXPECT_EQ(2u, Length(children));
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
