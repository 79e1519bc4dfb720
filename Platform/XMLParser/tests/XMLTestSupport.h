#ifndef XMLTestSupport_h
#define XMLTestSupport_h
// Helpers shared by the XML framework's tests.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATIDOMAttr.h"
#include "CATIDOMCDATASection.h"
#include "CATIDOMComment.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNamedNodeMap.h"
#include "CATIDOMNodeList.h"
#include "CATIDOMText.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"
#include "CATSAXHandlerBase.h"
#include "CATSAXParseException.h"

namespace xmltest {

inline CATIXMLDOMDocumentBuilder_var Builder() {
  CATIXMLDOMDocumentBuilder_var builder;
  EXPECT_EQ(S_OK, CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, builder));
  return builder;
}

// The read options every caller of the system passes.
struct ReadOptions {
  CATListValCATUnicodeString names, values;
  ReadOptions() {
    names.Append("CATDoValidation");
    values.Append("false");
  }
};

// Parses a text through an input source as the system does; null on failure.
inline CATIDOMDocument_var ParseText(const CATUnicodeString& iText, HRESULT* oResult = nullptr,
                                     const CATISAXErrorHandler_var& iErrors = NULL_var) {
  CATIXMLSAXFactory_var factory;
  EXPECT_EQ(S_OK, CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory));
  CATISAXInputSource_var source;
  EXPECT_EQ(S_OK, factory->CreateInputSourceFromMemoryBuffer(iText, "InputSourceId", source));
  ReadOptions options;
  CATIDOMDocument_var document;
  HRESULT hr = Builder()->Parse(source, document, options.names, options.values, NULL_var, iErrors);
  if (oResult) *oResult = hr;
  return document;
}

inline CATIDOMDocument_var ParseFile(const std::string& iPath, HRESULT* oResult = nullptr) {
  ReadOptions options;
  CATIDOMDocument_var document;
  HRESULT hr = Builder()->Parse(CATUnicodeString(iPath.c_str()), document, options.names, options.values);
  if (oResult) *oResult = hr;
  return document;
}

inline CATIDOMElement_var Root(const CATIDOMDocument_var& iDocument) {
  CATIDOMElement_var root;
  if (!!iDocument) {
    EXPECT_EQ(S_OK, iDocument->GetDocumentElement(root));
  }
  return root;
}

inline CATIDOMNode_var Item(const CATIDOMNodeList_var& iList, unsigned int iIndex) {
  CATIDOMNode_var node;
  EXPECT_EQ(S_OK, iList->Item(iIndex, node));
  return node;
}

inline unsigned int Length(const CATIDOMNodeList_var& iList) {
  unsigned int n = 0;
  EXPECT_EQ(S_OK, iList->GetLength(n));
  return n;
}

inline CATIDOMNodeList_var ByTag(const CATIDOMElement_var& iElement, const char* iTag) {
  CATIDOMNodeList_var list;
  EXPECT_EQ(S_OK, iElement->GetElementsByTagName(iTag, list));
  return list;
}

inline CATIDOMNodeList_var ByTag(const CATIDOMDocument_var& iDocument, const char* iTag) {
  CATIDOMNodeList_var list;
  EXPECT_EQ(S_OK, iDocument->GetElementsByTagName(iTag, list));
  return list;
}

inline CATIDOMElement_var First(const CATIDOMDocument_var& iDocument, const char* iTag) {
  CATIDOMNodeList_var list = ByTag(iDocument, iTag);
  if (Length(list) == 0) return CATIDOMElement_var();
  return CATIDOMElement_var(Item(list, 0));
}

inline std::string Attr(const CATIDOMElement_var& iElement, const char* iName) {
  CATUnicodeString value;
  EXPECT_EQ(S_OK, iElement->GetAttribute(iName, value));
  return value.ConvertToStdString();
}

inline std::string Name(const CATIDOMNode_var& iNode) {
  CATUnicodeString name;
  EXPECT_EQ(S_OK, iNode->GetNodeName(name));
  return name.ConvertToStdString();
}

// The data of the first text or CDATA child, as the system reads an
// element's character data.
inline std::string CharData(const CATIDOMNode_var& iNode) {
  CATIDOMNodeList_var children;
  EXPECT_EQ(S_OK, iNode->GetChildNodes(children));
  for (unsigned int i = 0; i < Length(children); ++i) {
    CATIDOMCharacterData_var data = Item(children, i);
    if (!!data && CATIDOMComment_var(data) == NULL_var) {
      CATUnicodeString text;
      EXPECT_EQ(S_OK, data->GetData(text));
      return text.ConvertToStdString();
    }
  }
  return std::string();
}

inline std::string WriteString(const CATIDOMNode_var& iNode) {
  CATListValCATUnicodeString none;
  CATUnicodeString text;
  EXPECT_EQ(S_OK, Builder()->Write(iNode, &text, none, none));
  return text.ConvertToStdString();
}

inline std::string ReadBytes(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::string& iPath, const std::string& iBytes) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iBytes;
}

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kdnxml.XXXXXX";
    _path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  const std::string& Path() const { return _path; }
  std::string File(const std::string& iName) const { return _path + "/" + iName; }
  // Names in the folder, sorted.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string _path;
};

}  // namespace xmltest

#endif
