// The small helpers of the base library's test programs (KDNTestSupport.h).

#include "KDNTestSupport.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CATError.h"
#include "CATIDOMNodeList.h"
#include "CATISAXInputSource.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"

namespace kdn_test {

// ---- texts and lists -----------------------------------------------------------------------------

std::string Narrow(const CATUnicodeString& iText) { return iText.ConvertToStdString(); }

// The CATIA list counts from 1 and the vector from 0, so element i of the list ends up at index i
// - 1.
std::vector<std::string> Strings(const CATListValCATUnicodeString& iList) {
  std::vector<std::string> Texts;
  for (int i = 1; i <= iList.Size(); i++) Texts.push_back(Narrow(iList[i]));
  return Texts;
}

CATListValCATUnicodeString ListOf(const std::vector<std::string>& iTexts) {
  CATListValCATUnicodeString List;
  for (const std::string& Text : iTexts) List.Append(Text.c_str());
  return List;
}

// The separator goes in front of each element but the first, so "a", "b" with "," gives "a,b", one
// element gives no separator, and an empty list gives "".
std::string Join(const CATListValCATUnicodeString& iList, const std::string& iSeparator) {
  std::string Text;
  for (int i = 1; i <= iList.Size(); i++) Text += (i > 1 ? iSeparator : "") + Narrow(iList[i]);
  return Text;
}

std::string Join(const CATRawCollint& iList, const std::string& iSeparator) {
  std::string Text;
  for (int i = 1; i <= iList.Size(); i++) Text += (i > 1 ? iSeparator : "") + std::to_string(iList[i]);
  return Text;
}

// Renders the number itself rather than true or false, so a flag of 2 reads "2" and stays distinct
// from "1".
std::string Flag(unsigned char iFlag) { return std::to_string(int(iFlag)); }

CATListValCATBaseUnknown_var ObjectList(const std::vector<CATBaseUnknown_var>& iObjects) {
  CATListValCATBaseUnknown_var List;
  for (const CATBaseUnknown_var& spObject : iObjects) List.Append(spObject);
  return List;
}

// ---- errors --------------------------------------------------------------------------------------

std::string ErrorKey(HRESULT iHR, std::string* oFirstParameter) {
  // The error obtained here carries a reference that this function must release. The key and the
  // parameter are copied into strings first, because the error may be gone after Release. Without
  // an error, oFirstParameter keeps its old value.
  CATError* pError = CATError::CATGetLastError(iHR);
  if (!pError) return "";
  const std::string Key = pError->GetMsgId();
  if (oFirstParameter) *oFirstParameter = Narrow(pError->GetNLSParameter(1));
  pError->Release();
  return Key;
}

// An empty result means either that there is no error or that the parameter itself is empty.
std::string ErrorParameter(HRESULT iHR, int iIndex) {
  CATError* pError = CATError::CATGetLastError(iHR);
  if (!pError) return "";
  const std::string Parameter = Narrow(pError->GetNLSParameter(iIndex));
  pError->Release();
  return Parameter;
}

// The space is added even when the first parameter is empty, so such a text ends in a space. iNone
// is returned only when no error object is found.
std::string ErrorKeyAndFirst(HRESULT iHR, const char* iNone) {
  CATError* pError = CATError::CATGetLastError(iHR);
  if (!pError) return iNone;
  const std::string Text = std::string(pError->GetMsgId()) + " " + Narrow(pError->GetNLSParameter(1));
  pError->Release();
  return Text;
}

// The caller keeps its reference, as nothing is released here. Parameters follow the key after a
// space and are separated by "|": key K with parameters a and b gives "K a|b". A key containing
// "ERR_100", which includes ERR_1000 to ERR_1009, shows its first parameter only, whatever the
// count.
std::string ErrorText(CATError* pError) {
  if (!pError) return "";
  std::string Text = pError->GetMsgId();
  const bool bInternal = Text.find("ERR_100") != std::string::npos;
  const int iCount = bInternal ? 1 : pError->GetNLSParameterCount();
  for (int i = 1; i <= iCount; i++) Text += (i == 1 ? " " : "|") + Narrow(pError->GetNLSParameter(i));
  return Text;
}

// Success is answered before any error is looked up, so an error left from earlier cannot show up
// for a succeeded call.
std::string ErrorTextOf(HRESULT iHR, const char* iNone) {
  if (SUCCEEDED(iHR)) return "";
  CATError* pError = CATError::CATGetLastError(iHR);
  if (!pError) return iNone;
  const std::string Text = ErrorText(pError);
  pError->Release();
  return Text;
}

std::string Outcome(HRESULT iHR) {
  if (SUCCEEDED(iHR)) return "ok";
  return ErrorKeyAndFirst(iHR, "fail");
}

// The trailing space is part of the value: it is what ErrorKeyAndFirst yields for this key with an
// empty first parameter.
const std::string kAssertionFailed = "AssertionFailedERR_1003 ";

void ForgetError(HRESULT iHR) {
  CATError* pError = CATError::CATGetLastError(iHR);
  if (pError) pError->Release();
}

// ---- XML -----------------------------------------------------------------------------------------

CATIDOMDocument_var ParseDocument(const CATUnicodeString& usXml, bool iMustParse) {
  CATIXMLSAXFactory_var spFactory;
  ::CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, spFactory);
  CATISAXInputSource_var spSource;
  CATIXMLDOMDocumentBuilder_var spBuilder;
  ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spBuilder);
  CATListValCATUnicodeString Names, Values;
  CATIDOMDocument_var spDocument;
  // The order of the tests matters: each step uses what the one before produced, and the
  // short-circuit stops before a null factory or builder is called. The results of the two
  // creation calls are not looked at; a null handle shows their failure here.
  if (!spFactory || FAILED(spFactory->CreateInputSourceFromMemoryBuffer(usXml, "test", spSource)) || !spBuilder ||
      FAILED(spBuilder->Parse(spSource, spDocument, Names, Values)) || !spDocument) {
    // iMustParse only decides whether the running test is marked as failed; the caller gets null
    // either way and has to check for it.
    if (iMustParse) ADD_FAILURE() << "does not parse: " << Narrow(usXml);
    return NULL_var;
  }
  return spDocument;
}

CATIDOMElement_var ParseRoot(const CATUnicodeString& usXml, bool iMustParse) {
  CATIDOMDocument_var spDocument = ParseDocument(usXml, iMustParse);
  CATIDOMElement_var spRoot;
  // Reports only a parsed document without a root element. A text that does not parse was already
  // reported by ParseDocument, so it is not reported twice.
  if (!!spDocument && FAILED(spDocument->GetDocumentElement(spRoot)) && iMustParse)
    ADD_FAILURE() << "no document element: " << Narrow(usXml);
  return spRoot;
}

// The direct child nodes of the element, in order.
static std::vector<CATIDOMNode_var> ChildNodesOf(const CATIDOMElement_var& spElement) {
  std::vector<CATIDOMNode_var> Nodes;
  CATIDOMNodeList_var spChildren;
  if (!spElement || FAILED(spElement->GetChildNodes(spChildren)) || !spChildren) return Nodes;
  unsigned int Count = 0;
  spChildren->GetLength(Count);
  // DOM node lists count from 0, unlike the CATIA lists above.
  for (unsigned int i = 0; i < Count; i++) {
    CATIDOMNode_var spNode;
    spChildren->Item(i, spNode);
    Nodes.push_back(spNode);
  }
  return Nodes;
}

std::vector<CATIDOMElement_var> ChildElements(const CATIDOMElement_var& spElement) {
  std::vector<CATIDOMElement_var> Elements;
  for (const CATIDOMNode_var& spNode : ChildNodesOf(spElement)) {
    // The conversion asks the node for its element interface; text and other non-element nodes
    // give null and are skipped.
    CATIDOMElement_var spChild = spNode;
    if (!!spChild) Elements.push_back(spChild);
  }
  return Elements;
}

// Searches all depths, not just direct children, and takes the first match in document order. A
// failed search is recorded as a test failure without ending the test.
CATIDOMElement_var Descendant(const CATIDOMElement_var& spElement, const char* iTag) {
  if (!spElement) return NULL_var;
  CATIDOMNodeList_var spList;
  EXPECT_EQ(S_OK, spElement->GetElementsByTagName(iTag, spList));
  if (!spList) return NULL_var;
  CATIDOMNode_var spNode;
  spList->Item(0, spNode);
  return CATIDOMElement_var(spNode);
}

std::string TagOf(const CATIDOMElement_var& spElement) {
  CATUnicodeString usTag;
  if (!!spElement) spElement->GetTagName(usTag);
  return Narrow(usTag);
}

std::string AttributeOf(const CATIDOMElement_var& spElement, const char* iName) {
  CATUnicodeString usValue;
  if (!!spElement) spElement->GetAttribute(iName, usValue);
  return Narrow(usValue);
}

// Joins the values of the direct non-element children and leaves out text inside child elements:
// for "a<b>c</b>d" the result is "ad".
std::string TextOf(const CATIDOMElement_var& spElement) {
  std::string Text;
  for (const CATIDOMNode_var& spNode : ChildNodesOf(spElement)) {
    CATIDOMElement_var spChild = spNode;
    if (!!spChild) continue;
    CATUnicodeString usValue;
    spNode->GetNodeValue(usValue);
    Text += Narrow(usValue);
  }
  return Text;
}

std::string XmlOf(const CATIDOMNode_var& spNode) {
  CATIXMLDOMDocumentBuilder_var spBuilder;
  EXPECT_EQ(S_OK, ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spBuilder));
  CATListValCATUnicodeString None;
  CATUnicodeString usText;
  EXPECT_EQ(S_OK, spBuilder->Write(spNode, &usText, None, None));
  return Narrow(usText);
}

// ---- files, folders and the environment ----------------------------------------------------------

std::string SourceDir() {
  const char* pcDir = std::getenv("KDN_SOURCE_DIR");
  return std::string(pcDir ? pcDir : ".");
}

std::string SchemaFixtureDir() { return SourceDir() + "/KDNBase/tests/fixtures/schema"; }

// Binary mode keeps the bytes as they are. A file that cannot be opened gives "", the same as an
// empty one.
std::string ReadFile(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

void WriteFile(const std::string& iPath, const std::string& iText) {
  // Closed on exec: a program another thread starts meanwhile must not keep
  // the file open for writing, or a script written here could not be run
  // while that program lives ("Text file busy").
  const int fd = ::open(iPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  // write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
  // remaining 6 from offset 4.
  for (size_t iDone = 0; iDone < iText.size();) {
    const ssize_t iWritten = ::write(fd, iText.data() + iDone, iText.size() - iDone);
    // Must come before the test for <= 0, or a signal arriving during the write would cut the file
    // short.
    if (iWritten < 0 && errno == EINTR) continue;
    if (iWritten <= 0) break;
    iDone += static_cast<size_t>(iWritten);
  }
  ::close(fd);
}

void WritePrivateFile(const std::string& iPath, const std::string& iText) {
  WriteFile(iPath, iText);
  ::chmod(iPath.c_str(), 0600);
}

TempFolder::TempFolder(const char* iPrefix) {
  // mkdtemp replaces the six X characters in place, so it needs this writable string, which then
  // holds the real path. On failure m_Path stays empty.
  std::string Template = std::string("/tmp/") + iPrefix + "-XXXXXX";
  if (mkdtemp(Template.data()))
    m_Path = Template;
  else
    ADD_FAILURE() << "cannot make a folder " << Template;
}

TempFolder::~TempFolder() {
  // With an error code, remove_all reports file system errors there instead of throwing out of the
  // destructor.
  std::error_code Ignored;
  if (!m_Path.empty()) std::filesystem::remove_all(m_Path, Ignored);
}

void EnvGuard::Save(const std::string& iName) {
  // The first save wins. After Set("A", "1") and Set("A", "2"), the value kept is the one from
  // before both calls.
  if (m_Saved.count(iName)) return;
  const char* pcValue = std::getenv(iName.c_str());
  // The flag tells an unset variable from one set to "", so that Restore can unset the former.
  m_Saved[iName] = {pcValue != nullptr, pcValue ? pcValue : ""};
}

void EnvGuard::Set(const std::string& iName, const std::string& iValue) {
  Save(iName);
  setenv(iName.c_str(), iValue.c_str(), 1);
}

void EnvGuard::Unset(const std::string& iName) {
  Save(iName);
  unsetenv(iName.c_str());
}

void EnvGuard::Restore() {
  for (const auto& [Name, Value] : m_Saved) {
    if (Value.first)
      setenv(Name.c_str(), Value.second.c_str(), 1);
    else
      unsetenv(Name.c_str());
  }
  // Makes a second Restore do nothing and lets the guard be used again, with the next Save
  // recording the value then current.
  m_Saved.clear();
}

}  // namespace kdn_test
