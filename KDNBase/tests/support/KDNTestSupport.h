#ifndef KDNTestSupport_h
#define KDNTestSupport_h
// The small helpers every test program of the base library uses: texts and
// lists, the errors filed under failed results, XML texts parsed with the
// XML stand-in, files, private temporary folders, environment variables put
// back after a test, hash tables that own their values, and handles on new
// fake objects.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATIDOMElement.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATRawCollint.h"
#include "CATUnicodeString.h"
#include "KDNHashTableUtil.h"

class CATError;

namespace kdn_test {

// ---- texts and lists -----------------------------------------------------------------------------

// The UTF-8 form of the text.
std::string Narrow(const CATUnicodeString& iText);
// The entries of the list, in order.
std::vector<std::string> Strings(const CATListValCATUnicodeString& iList);
// A list of the texts, in order.
CATListValCATUnicodeString ListOf(const std::vector<std::string>& iTexts);
// The entries of the list joined by the separator.
std::string Join(const CATListValCATUnicodeString& iList, const std::string& iSeparator = "|");
std::string Join(const CATRawCollint& iList, const std::string& iSeparator = "|");
// The number of a flag ("0", "1", ...).
std::string Flag(unsigned char iFlag);
// A list of the objects, in order.
CATListValCATBaseUnknown_var ObjectList(const std::vector<CATBaseUnknown_var>& iObjects);

// ---- errors --------------------------------------------------------------------------------------

// The message key of the error filed under the result ("" for none), and its
// first parameter when asked for.
std::string ErrorKey(HRESULT iHR, std::string* oFirstParameter = nullptr);
// The parameter of that error ("" for none).
std::string ErrorParameter(HRESULT iHR, int iIndex = 1);
// "<key> <first parameter>" of that error; iNone when there is none.
std::string ErrorKeyAndFirst(HRESULT iHR, const char* iNone = "");
// "<key> p1|p2|..." of the error; for the internal errors ("...ERR_100n")
// only the first parameter, the failed call or condition (line and file left
// out). "" for no error.
std::string ErrorText(CATError* pError);
// "<key> <first parameter>" of that error; "<none>" when there is none.
inline std::string ErrorOrNone(HRESULT iHR) { return ErrorKeyAndFirst(iHR, "<none>"); }
// ErrorText of the error filed under a failed result: "" for success, iNone
// for a failure without an error object.
std::string ErrorTextOf(HRESULT iHR, const char* iNone = "");
// How a call ended: "ok", "fail" (no error object) or "<key> <first
// parameter>" of its error.
std::string Outcome(HRESULT iHR);
// The start of the outcome of a failed internal check.
extern const std::string kAssertionFailed;
// Releases the error filed under the result, if any.
void ForgetError(HRESULT iHR);

// ---- XML -----------------------------------------------------------------------------------------

// The document parsed from the text by the XML stand-in (null when the text is
// no well-formed document, a test failure when iMustParse).
CATIDOMDocument_var ParseDocument(const CATUnicodeString& usXml, bool iMustParse = true);
// Its root element (null when it does not parse).
CATIDOMElement_var ParseRoot(const CATUnicodeString& usXml, bool iMustParse = true);
// The direct child elements of the element, in order.
std::vector<CATIDOMElement_var> ChildElements(const CATIDOMElement_var& spElement);
// The first element below the element with that tag (null for none).
CATIDOMElement_var Descendant(const CATIDOMElement_var& spElement, const char* iTag);
std::string TagOf(const CATIDOMElement_var& spElement);
std::string AttributeOf(const CATIDOMElement_var& spElement, const char* iName);
// The text of the element's children that are no elements (decoded once by
// the parser).
std::string TextOf(const CATIDOMElement_var& spElement);
// The node written by the XML stand-in.
std::string XmlOf(const CATIDOMNode_var& spNode);

// ---- files, folders and the environment ----------------------------------------------------------

// The source tree ("KDN_SOURCE_DIR", else the working folder).
std::string SourceDir();
// The folder of the schema fixtures.
std::string SchemaFixtureDir();
// The whole file ("" when it cannot be read).
std::string ReadFile(const std::string& iPath);
// Writes the file (replacing it).
void WriteFile(const std::string& iPath, const std::string& iText);
// The same, readable and writable by the user only (mode 0600), as a
// password file must be.
void WritePrivateFile(const std::string& iPath, const std::string& iText);

// A new private folder below /tmp, removed with all it holds at destruction.
class TempFolder {
 public:
  // iPrefix: the start of the folder's name, e.g. "kdn-globvars".
  explicit TempFolder(const char* iPrefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // "" when the folder could not be made (a test failure).
  const std::string& Path() const { return m_Path; }
  std::filesystem::path operator/(const std::string& iName) const { return std::filesystem::path(m_Path) / iName; }

 private:
  std::string m_Path;
};

// Environment variables put back as they were when first touched through the
// guard, at destruction (or Restore).
class EnvGuard {
 public:
  EnvGuard() = default;
  ~EnvGuard() { Restore(); }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

  // Remembers the variable (once) without changing it.
  void Save(const std::string& iName);
  void Set(const std::string& iName, const std::string& iValue);
  void Unset(const std::string& iName);
  // Puts back every variable saved so far and forgets them.
  void Restore();

 private:
  // Whether it was set, and its value.
  std::map<std::string, std::pair<bool, std::string>> m_Saved;
};

// ---- hash tables and objects ---------------------------------------------------------------------

// A hash table that destroys its values at the end of its life.
template <class Table, class Value>
struct OwningTable : Table {
  OwningTable() : Table(Value::Hash, Value::Compare, 100) {}
  ~OwningTable() { KDNHashTableUtil::RemoveAll(this, 1); }
};

// iValue into *pOut: S_OK, or E_FAIL for a null pOut (the answer of a fake's
// getter).
template <class T, class V>
HRESULT Answer(T* pOut, const V& iValue) {
  if (!pOut) return E_FAIL;
  *pOut = iValue;
  return S_OK;
}

// The operations of a fake that are to fail (E_FAIL), by name.
struct FakeFailures {
  std::set<std::string> m_Fail;
  bool Fails(const char* iOperation) const { return m_Fail.count(iOperation) > 0; }
  // The getter's answer, unless the operation is to fail.
  template <class T, class V>
  HRESULT Answer(const char* iOperation, T* pOut, const V& iValue) const {
    return Fails(iOperation) ? E_FAIL : kdn_test::Answer(pOut, iValue);
  }
};

// A handle of the interface on a new fake object; the handle holds the only
// reference.
template <class Handle, class Fake>
Handle Hold(Fake* iFake) {
  Handle spHandle(static_cast<CATBaseUnknown*>(iFake));
  iFake->Release();
  return spHandle;
}

}  // namespace kdn_test

#endif
