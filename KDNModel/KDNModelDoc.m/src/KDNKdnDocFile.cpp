// The file of the PDM document: writing it through a private folder and a
// new archive renamed into place, reading it through a private folder, and
// the checks of its XML member (KDNKdnDocFile.h).

#include "KDNKdnDocFile.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <utility>

#include "CATError.h"
#include "CATFileIO.h"
#include "CATIDOMNode.h"
#include "CATIDOMNodeList.h"
#include "CATPathUtil.h"
#include "CATProcess.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPrivateFolder.h"
#include "KDNStringUtil.h"
#include "KDNSystemUtil.h"
#include "KDNXmlUtil.h"

// Stores a document as an archive with a single XML member and turns such an archive back into
// checked records. Writing takes finished text, packs it in a private folder and touches the
// target only with the last rename. Reading runs from ReadDocument, which unpacks and fetches the
// member, to ParseDocumentText, which builds the records and walks the trees; the caller's content
// is filled only when all checks have passed. Most reading helpers return an empty string for
// success and otherwise the reason, which ends up in KdnDocRefused. The constants here are shared
// by both directions.
const char* const KDNKdnDocFile::DocumentExtension = ".KDNDoc";
const char* const KDNKdnDocFile::MemberSuffix = ".tmp";
const char* const KDNKdnDocFile::RootTag = "kdnDoc";
const char* const KDNKdnDocFile::VersionAttr = "version";
const char* const KDNKdnDocFile::Version = "1.0";
const char* const KDNKdnDocFile::RootRepNodesTag = "rootRepNodes";
const char* const KDNKdnDocFile::OtherRepNodesTag = "otherRepNodes";
const char* const KDNKdnDocFile::PdmNodesTag = "pdmNodes";
const char* const KDNKdnDocFile::ObjectTag = "o";
const char* const KDNKdnDocFile::RelationTag = "r";
const char* const KDNKdnDocFile::AttributeTag = "a";
const char* const KDNKdnDocFile::NameAttr = "name";
// Must stay one character long, because SplitList steps over exactly one character after each hit.
// Changing it would also make lists in saved documents unreadable.
const char* const KDNKdnDocFile::ListSeparator = "|";
const char* const KDNKdnDocFile::RepKeyAttr = "RepKey";
const char* const KDNKdnDocFile::PdmKeyAttr = "PdmKey";
const char* const KDNKdnDocFile::RelationNamesAttr = "RelationNames";
const char* const KDNKdnDocFile::RelationDirectionsAttr = "RelationDirections";
const char* const KDNKdnDocFile::DirectChildKeysAttr = "DirectChildKeys";
const char* const KDNKdnDocFile::DirectChildPdmKeysAttr = "DirectChildPdmKeys";
const char* const KDNKdnDocFile::DisplayStringAttr = "DisplayString";
const char* const KDNKdnDocFile::LeftToRight = "LEFT_TO_RIGHT";
const char* const KDNKdnDocFile::RightToLeft = "RIGHT_TO_LEFT";
const char* const KDNKdnDocFile::Undefined = "UNDEFINED";

namespace {

// The folder of this library.
std::string KdnDocLibraryFolder() {
  // dladdr finds the loaded module that contains an address; the address of this very function
  // therefore gives the path of this library, not that of the running program.
  Dl_info Info;
  if (dladdr(reinterpret_cast<void*>(&KdnDocLibraryFolder), &Info) && Info.dli_fname) {
    const std::string Path = Info.dli_fname;
    const size_t pos = Path.rfind(CATPathSeparator);
    if (pos != std::string::npos) return Path.substr(0, pos);
  }
  return std::string(".");
}

// The folder of a path ("." when it has none) and its last component.
void KdnDocSplitPath(const std::string& iPath, std::string& oFolder, std::string& oName) {
  // Examples: "/data/x.KDNDoc" gives "/data" and "x.KDNDoc", "/x.KDNDoc" gives "/" and "x.KDNDoc",
  // and "x.KDNDoc" gives "." and itself. The root case is handled apart because cutting at
  // position 0 would leave an empty folder.
  const size_t pos = iPath.rfind(CATPathSeparator);
  if (pos == std::string::npos) {
    oFolder = ".";
    oName = iPath;
  } else {
    oFolder = pos == 0 ? std::string(CATPathSeparatorString) : iPath.substr(0, pos);
    oName = iPath.substr(pos + 1);
  }
}

// Whether a path reaches the programs unchanged: their command line loses
// line feeds, so a path holding one (or a carriage return) would name
// another file there.
bool KdnDocPassesCommandLine(const std::string& iPath) { return iPath.find_first_of("\r\n") == std::string::npos; }

// The folder for temporary files.
std::string KdnDocTemporaryFolder() { return KDNPrivateFolder::TemporaryFolder(); }

// Runs an archive program (absolute path first) and judges it by its exit
// status alone. A failure is returned with the error of a program that could
// not be started or did not end (*pbEnded false), or with the message of the
// failed command (*pbEnded true).
HRESULT KdnDocRunProgram(const std::vector<std::string>& iArguments, bool* pbEnded) {
  // When the command line can't be joined, *pbEnded is not set. Callers therefore start it as
  // false, which makes this failure count as a program that did not run.
  KDN_DEBUG_SCOPE("KDNKdnDocFile::RunProgram");
  std::string Line;
  if (FAILED(CATProcess::JoinCommandLine(iArguments, Line)))
    return KDNErrorUtil::AssertionFailedReturn("CATProcess::JoinCommandLine", __FILE__, __LINE__);
  const CATUnicodeString usLine(Line.c_str());
  KDN_TRACE("ActZipCommand: '", usLine, "'");
  unsigned long ExitCode = 0;
  // Cleared before the call and saved right after it, so that the value in the message comes from
  // this call and is not changed by the tracing in between.
  errno = 0;
  const HRESULT hr = KDNSystemUtil::SystemCall(usLine, &ExitCode, FALSE, "", FALSE, usLine);
  const int iErrno = errno;
  *pbEnded = true;
  if (SUCCEEDED(hr) && ExitCode == 0) KDN_RETURN_OK;
  KDN_TRACE("SYSTEM ZipCommand failed with ", static_cast<int>(ExitCode));
  CATError* pError = CATError::CATGetLastError(hr);
  // A failed result with an error object means the program gave no verdict of its own. Without
  // one, or with a non-zero exit code, the command itself is taken to have failed.
  if (FAILED(hr) && pError) {
    // Not started, or ended for running too long: that error is the answer.
    pError->Release();
    *pbEnded = false;
    return hr;
  }
  KDN_RETURN_ERROR(KDNMessageUtil::RvqArchiveCommandFailed(usLine, static_cast<int>(ExitCode), iErrno));
}

// The user error "The document could not be saved as /p1" (a document that
// may not be replaced).
CATError* KdnDocSaveRefusedError(const CATUnicodeString& usDocPath) {
  KDNError* pError = new KDNError("KDNMessageUtil.SaveToDirFailed_1059", "KDNUserMessages");
  pError->SetNLSParameters(1, usDocPath);
  return pError;
}

// The text of a node's text and CDATA children, as the DOM gives it.
HRESULT KdnDocElementText(const CATIDOMElement_var& spElement, CATUnicodeString& oText) {
  // A parser may split one value into several text and CDATA nodes, so the pieces are joined in
  // order: "ab" followed by a CDATA part "c" gives "abc". Other children, such as comments, are
  // skipped.
  oText = "";
  CATIDOMNodeList_var spChildren;
  if (FAILED(spElement->GetChildNodes(spChildren)) || !spChildren) return E_FAIL;
  unsigned int Count = 0;
  if (FAILED(spChildren->GetLength(Count))) return E_FAIL;
  for (unsigned int i = 0; i < Count; i++) {
    CATIDOMNode_var spChild;
    if (FAILED(spChildren->Item(i, spChild)) || !spChild) return E_FAIL;
    unsigned short Type = 0;
    if (FAILED(spChild->GetNodeType(Type))) return E_FAIL;
    if (Type != CATIDOMNode::TEXT_NODE && Type != CATIDOMNode::CDATA_SECTION_NODE) continue;
    CATUnicodeString usPart;
    if (FAILED(spChild->GetNodeValue(usPart))) return E_FAIL;
    oText += usPart;
  }
  return S_OK;
}

// The direct child elements of a node, in document order.
HRESULT KdnDocChildElements(const CATIDOMNode_var& spNode, std::vector<CATIDOMElement_var>& oElements) {
  // Text between the tags, such as line breaks and indentation, is skipped along with comments, so
  // a document that was reformatted gives the same elements.
  oElements.clear();
  CATIDOMNodeList_var spChildren;
  if (FAILED(spNode->GetChildNodes(spChildren)) || !spChildren) return E_FAIL;
  unsigned int Count = 0;
  if (FAILED(spChildren->GetLength(Count))) return E_FAIL;
  for (unsigned int i = 0; i < Count; i++) {
    CATIDOMNode_var spChild;
    if (FAILED(spChildren->Item(i, spChild)) || !spChild) return E_FAIL;
    unsigned short Type = 0;
    if (FAILED(spChild->GetNodeType(Type))) return E_FAIL;
    if (Type != CATIDOMNode::ELEMENT_NODE) continue;
    CATIDOMElement_var spElement(spChild);
    if (!spElement) return E_FAIL;
    oElements.push_back(spElement);
  }
  return S_OK;
}

// An unreadable tag name becomes an empty string, which equals none of the known tags, so callers
// treat the element as a foreign one.
CATUnicodeString KdnDocTagOf(const CATIDOMElement_var& spElement) {
  CATUnicodeString usTag;
  if (FAILED(spElement->GetTagName(usTag))) usTag = "";
  return usTag;
}

bool KdnDocIsDirection(const CATUnicodeString& usDirection) {
  return usDirection == KDNKdnDocFile::LeftToRight || usDirection == KDNKdnDocFile::RightToLeft ||
         usDirection == KDNKdnDocFile::Undefined;
}

// The reason a member is refused, traced, then the error for the document.
HRESULT KdnDocRefused(const CATUnicodeString& usDocPath, const CATUnicodeString& usReason, const char* pcFile,
                      int iLine) {
  // The user only learns that the document can't be opened; the exact reason goes to the trace.
  // The result is always an error, so callers can return it directly.
  KDN_DEBUG_SCOPE("KDNKdnDocFile::Refused");
  KDN_TRACE("KDN: the PDM document '", usDocPath, "' is refused: ", usReason);
  return CATError::GetReturn(2, KDNMessageUtil::FileCanNotBeOpenedError(usDocPath), nullptr, pcFile, iLine);
}

// Reads one rep-node element into a record; "" or the reason it is refused.
CATUnicodeString KdnDocReadRecord(const CATIDOMElement_var& spElement, KDNKdnDocRepRecord& oRecord) {
  // The record is reset first, so after a refusal it holds only what was read up to that point.
  // ParseDocumentText looks at the key of such a record to decide whether the refusal can wait.
  oRecord = KDNKdnDocRepRecord();
  oRecord.spElement = spElement;
  oRecord.usTag = KdnDocTagOf(spElement);
  if (oRecord.usTag != KDNKdnDocFile::ObjectTag && oRecord.usTag != KDNKdnDocFile::RelationTag)
    return "an element <" + oRecord.usTag + "> among the rep nodes";
  std::vector<CATIDOMElement_var> Attributes;
  if (FAILED(KdnDocChildElements(spElement, Attributes))) return "unreadable rep node";
  std::map<std::string, CATUnicodeString> Values;
  for (const CATIDOMElement_var& spAttribute : Attributes) {
    // Child elements with another tag are passed over, not refused.
    if (KdnDocTagOf(spAttribute) != KDNKdnDocFile::AttributeTag) continue;
    CATUnicodeString usName, usValue;
    if (FAILED(spAttribute->GetAttribute(KDNKdnDocFile::NameAttr, usName))) return "unreadable attribute";
    if (FAILED(KdnDocElementText(spAttribute, usValue))) return "unreadable attribute " + usName;
    // emplace does not overwrite, so a second attribute of the same name shows up as a failed
    // insert. Taking either of the two values silently would be a guess, so the record is refused.
    if (!Values.emplace(usName.ConvertToStdString(), usValue).second) return "the attribute " + usName + " twice";
  }
  auto Value = [&](const char* pcName) {
    const auto it = Values.find(pcName);
    return it == Values.end() ? CATUnicodeString() : it->second;
  };
  // The key is stored before the checks below can refuse the record. A record refused further up,
  // for example for a doubled attribute, therefore has no key yet.
  oRecord.usRepKey = Value(KDNKdnDocFile::RepKeyAttr);
  oRecord.usPdmKey = Value(KDNKdnDocFile::PdmKeyAttr);
  oRecord.usDisplayString = Value(KDNKdnDocFile::DisplayStringAttr);
  if (oRecord.usRepKey.GetLengthInChar() == 0) return "a rep node without RepKey";
  if (oRecord.usPdmKey.GetLengthInChar() == 0) return "the rep node " + oRecord.usRepKey + " without PdmKey";
  // An attribute that is absent is noted here and otherwise read as empty, so a record without
  // DirectChildKeys has no children. The list is what lets a caller tell an absent attribute from
  // one that is present but empty.
  for (const char* pcName : {KDNKdnDocFile::RelationNamesAttr, KDNKdnDocFile::RelationDirectionsAttr,
                             KDNKdnDocFile::DirectChildKeysAttr, KDNKdnDocFile::DirectChildPdmKeysAttr,
                             KDNKdnDocFile::DisplayStringAttr})
    if (Values.find(pcName) == Values.end()) oRecord.MissingAttributes.Append(pcName);
  KDNKdnDocFile::SplitList(Value(KDNKdnDocFile::RelationNamesAttr), &oRecord.RelationNames);
  KDNKdnDocFile::SplitList(Value(KDNKdnDocFile::RelationDirectionsAttr), &oRecord.RelationDirections);
  KDNKdnDocFile::SplitList(Value(KDNKdnDocFile::DirectChildKeysAttr), &oRecord.DirectChildKeys);
  KDNKdnDocFile::SplitList(Value(KDNKdnDocFile::DirectChildPdmKeysAttr), &oRecord.DirectChildPdmKeys);
  // Names and directions belong together by position. Two names such as "A|B" with the single
  // direction "LEFT_TO_RIGHT" would leave B without one, so the record is refused.
  if (oRecord.RelationNames.Size() != oRecord.RelationDirections.Size())
    return "the rep node " + oRecord.usRepKey + " with relation names and directions of different counts";
  for (int i = 1; i <= oRecord.RelationDirections.Size(); i++)
    if (!KdnDocIsDirection(oRecord.RelationDirections[i]))
      return "the rep node " + oRecord.usRepKey + " with the direction " + oRecord.RelationDirections[i];
  return "";
}

// The rep-node elements of a section: all "o" elements below it in document
// order, then all "r" elements; "" or the reason the section is refused (an
// element of another name among the rep nodes).
CATUnicodeString KdnDocRecordElements(const CATIDOMElement_var& spSection, std::vector<CATIDOMElement_var>& oElements) {
  // The tags of the direct children are checked first, because the search by tag name further down
  // would simply not see an element of another name and drop it without a word.
  oElements.clear();
  std::vector<CATIDOMElement_var> Children;
  if (FAILED(KdnDocChildElements(spSection, Children))) return "unreadable rep nodes";
  for (const CATIDOMElement_var& spChild : Children) {
    const CATUnicodeString usTag = KdnDocTagOf(spChild);
    if (usTag != KDNKdnDocFile::ObjectTag && usTag != KDNKdnDocFile::RelationTag)
      return "an element <" + usTag + "> among the rep nodes";
  }
  // The search covers all levels below the section, so rep nodes nested inside others are found
  // too. Running it once per tag puts the objects before the relations: children r1, o1, o2 come
  // out as o1, o2, r1.
  for (const char* pcTag : {KDNKdnDocFile::ObjectTag, KDNKdnDocFile::RelationTag}) {
    CATIDOMNodeList_var spList;
    unsigned int Count = 0;
    if (FAILED(spSection->GetElementsByTagName(pcTag, spList)) || !spList || FAILED(spList->GetLength(Count)))
      return "unreadable rep nodes";
    for (unsigned int i = 0; i < Count; i++) {
      CATIDOMNode_var spNode;
      if (FAILED(spList->Item(i, spNode)) || !spNode) return "unreadable rep nodes";
      CATIDOMElement_var spElement(spNode);
      if (!spElement) return "unreadable rep nodes";
      oElements.push_back(spElement);
    }
  }
  return "";
}

// The one element of the tag in the document, a child of the root.
CATUnicodeString KdnDocSection(const CATIDOMDocument_var& spDocument, const CATIDOMElement_var& spRoot,
                               const char* pcTag, CATIDOMElement_var& oSection) {
  // Searches the whole document and then checks the parent, so a second element of that name
  // counts as a duplicate even when it lies deep inside another section. oSection can be used only
  // when the returned reason is empty.
  CATIDOMNodeList_var spList;
  unsigned int Count = 0;
  if (FAILED(spDocument->GetElementsByTagName(pcTag, spList)) || !spList || FAILED(spList->GetLength(Count)))
    return CATUnicodeString("unreadable section ") + pcTag;
  if (Count != 1) return CATUnicodeString("the section ") + pcTag + " is not there exactly once";
  CATIDOMNode_var spNode, spParent;
  if (FAILED(spList->Item(0, spNode)) || !spNode || FAILED(spNode->GetParentNode(spParent)))
    return CATUnicodeString("unreadable section ") + pcTag;
  oSection = spNode;
  if (!oSection || !spParent || spParent != spRoot)
    return CATUnicodeString("the section ") + pcTag + " is no child of the root";
  return "";
}

}  // namespace

// ==== list values ====

HRESULT KDNKdnDocFile::JoinList(const CATListValCATUnicodeString& iList, CATUnicodeString* pusValue) {
  // Joins the elements so that SplitList gives back the same list. *pusValue is set only when
  // every element has passed.
  KDN_DEBUG_SCOPE("KDNKdnDocFile::JoinList");
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATUnicodeString usJoined;
  for (int i = 1; i <= iList.Size(); i++) {
    const CATUnicodeString& usElement = iList[i];
    // An element with the separator in it would be split in two on reading: "a|b" and "c" would
    // come back as three elements. An empty element is refused because a list holding just one
    // would look the same as an empty list.
    if (usElement.GetLengthInChar() == 0 || usElement.SearchSubString(ListSeparator) >= 0) {
      KDN_TRACE("KDN: '", usElement, "' cannot be written into a list");
      KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(usElement, ListSeparator));
    }
    if (i > 1) usJoined += ListSeparator;
    usJoined += usElement;
  }
  *pusValue = usJoined;
  KDN_RETURN_OK;
}

// The reverse of JoinList, but it takes any text: "" gives no elements, "A|B" gives A and B, and
// "A|" gives A and an empty element. It fails only without a list to fill, which is why
// KdnDocReadRecord does not look at its result.
HRESULT KDNKdnDocFile::SplitList(const CATUnicodeString& usValue, CATListValCATUnicodeString* pList) {
  KDN_CHECK_ASSERT(pList != NULL);
  pList->RemoveAll();
  if (usValue.GetLengthInChar() == 0) KDN_RETURN_OK;
  const CATUnicodeString usSeparator(ListSeparator);
  int iStart = 0;
  for (;;) {
    const int iPos = usValue.SearchSubString(usSeparator, iStart);
    if (iPos < 0) {
      pList->Append(usValue.SubString(iStart, usValue.GetLengthInChar() - iStart));
      break;
    }
    pList->Append(usValue.SubString(iStart, iPos - iStart));
    iStart = iPos + 1;
  }
  KDN_RETURN_OK;
}

// ==== writing ====

CATUnicodeString KDNKdnDocFile::DocumentStartTag() {
  return CATUnicodeString("<") + RootTag + " " + VersionAttr + "=\"" + Version + "\">";
}

CATUnicodeString KDNKdnDocFile::DocumentEndTag() { return CATUnicodeString("</") + RootTag + ">"; }

CATUnicodeString KDNKdnDocFile::SectionStartTag(const char* pcSection) {
  return CATUnicodeString("<") + pcSection + ">";
}

CATUnicodeString KDNKdnDocFile::SectionEndTag(const char* pcSection) {
  return CATUnicodeString("</") + pcSection + ">";
}

// Writes one record in the form that KdnDocReadRecord takes back: the tag, then one attribute
// element for each value. The conditions checked here are those that the reader refuses a record
// for, so that no element is written that could not be opened again. The caller's text grows only
// at the end, by the whole element or not at all.
HRESULT KDNKdnDocFile::AppendRepNodeElement(const KDNKdnDocRepRecord& iRecord, CATUnicodeString* pusText) {
  KDN_DEBUG_SCOPE("KDNKdnDocFile::AppendRepNodeElement");
  KDN_CHECK_ASSERT(pusText != NULL);
  KDN_CHECK_ASSERT(iRecord.usTag == ObjectTag || iRecord.usTag == RelationTag);
  KDN_CHECK_ASSERT(iRecord.usRepKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(iRecord.usPdmKey.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(iRecord.RelationNames.Size() == iRecord.RelationDirections.Size());
  for (int i = 1; i <= iRecord.RelationDirections.Size(); i++)
    KDN_CHECK_ASSERT(KdnDocIsDirection(iRecord.RelationDirections[i]));

  // The keys are list elements elsewhere (a parent's child keys): checked
  // like the lists.
  CATListValCATUnicodeString Keys;
  // The joined keys are thrown away; only the checks of JoinList matter here. A key with a
  // separator in it could never be found again from its parent's child list.
  Keys.Append(iRecord.usRepKey);
  Keys.Append(iRecord.usPdmKey);
  CATUnicodeString usUnused, usNames, usDirections, usChildKeys, usChildPdmKeys;
  KDN_CHECK_HR(JoinList(Keys, &usUnused), "KDNKdnDocFile::JoinList");
  KDN_CHECK_HR(JoinList(iRecord.RelationNames, &usNames), "KDNKdnDocFile::JoinList");
  KDN_CHECK_HR(JoinList(iRecord.RelationDirections, &usDirections), "KDNKdnDocFile::JoinList");
  KDN_CHECK_HR(JoinList(iRecord.DirectChildKeys, &usChildKeys), "KDNKdnDocFile::JoinList");
  KDN_CHECK_HR(JoinList(iRecord.DirectChildPdmKeys, &usChildPdmKeys), "KDNKdnDocFile::JoinList");

  const std::pair<const char*, const CATUnicodeString*> Attributes[] = {{RepKeyAttr, &iRecord.usRepKey},
                                                                        {PdmKeyAttr, &iRecord.usPdmKey},
                                                                        {RelationNamesAttr, &usNames},
                                                                        {RelationDirectionsAttr, &usDirections},
                                                                        {DirectChildKeysAttr, &usChildKeys},
                                                                        {DirectChildPdmKeysAttr, &usChildPdmKeys},
                                                                        {DisplayStringAttr, &iRecord.usDisplayString}};
  CATUnicodeString usElement = "<" + iRecord.usTag + ">";
  for (const auto& Attribute : Attributes) {
    usElement += CATUnicodeString("<") + AttributeTag + " " + NameAttr + "=\"" + Attribute.first + "\">";
    // Each value passes through the XML conversion, since keys, names and display strings may hold
    // characters that would otherwise be taken for markup. The tags and attribute names around it
    // are constants and need none.
    usElement += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(*Attribute.second, 0, 1);
    usElement += CATUnicodeString("</") + AttributeTag + ">";
  }
  usElement += "</" + iRecord.usTag + ">";
  *pusText += usElement;
  KDN_RETURN_OK;
}

// Looks at the target, builds and checks the new archive, then renames it. bMayReplaceDocument
// matters only when a regular file larger than the placeholder is there; a missing file or a
// placeholder is filled either way.
HRESULT KDNKdnDocFile::WriteDocument(const CATUnicodeString& usDocPath, const CATUnicodeString& usKdnDocText,
                                     unsigned char bMayReplaceDocument) {
  KDN_DEBUG_SCOPE("KDNKdnDocFile::WriteDocument");
  KDN_CHECK_ASSERT(usDocPath.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usKdnDocText.GetLengthInChar() > 0);
  const std::string DocPath = usDocPath.ConvertToStdString();
  std::string Folder, Name;
  KdnDocSplitPath(DocPath, Folder, Name);
  // The name is used again for the two files in the private folder, so it has to be a plain name
  // without any folder part.
  KDN_CHECK_ASSERT(CATIsSinglePathComponent(Name));
  KDN_CHECK_ASSERT(KdnDocPassesCommandLine(DocPath));

  // What stands at the path now: nothing, the placeholder of a new document
  // (counts as nothing), or a document that is replaced only when allowed.
  struct stat Existing {};
  // lstat looks at a symbolic link itself, so a link is refused as no regular file; the rename
  // below would replace the link and not the file it points to. ReadDocument uses stat and does
  // follow links.
  if (lstat(DocPath.c_str(), &Existing) == 0) {
    if (!S_ISREG(Existing.st_mode)) {
      KDN_TRACE("KDN: '", usDocPath, "' is no regular file");
      KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usDocPath));
    }
    if (Existing.st_size > PlaceholderBytes && !bMayReplaceDocument) {
      KDN_TRACE("KDN: '", usDocPath, "' was not read completely and is not saved over");
      KDN_RETURN_ERROR(KdnDocSaveRefusedError(usDocPath));
    }
  } else if (errno != ENOENT) {
    // Any error other than a missing file leaves open what is at the path, so nothing is written
    // there.
    KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usDocPath));
  }

  // The member and the new archive in a private folder beside the document,
  // so that the archive is renamed into place within one file system.
  KDNPrivateFolder Private;
  if (!Private.Make(Folder, KDNPrivateFolder::DocSavePrefix)) {
    KDN_TRACE("KDN: no private folder in '", CATUnicodeString(Folder.c_str()), "'");
    KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usDocPath));
  }
  const std::string MemberPath = Private.Path() + CATPathSeparatorString + Name + MemberSuffix;
  const std::string ArchivePath = Private.Path() + CATPathSeparatorString + Name;
  HRESULT hr = KDNXmlUtil::WriteXmlStringToDirectory(usKdnDocText, CATUnicodeString(MemberPath.c_str()));
  KDN_CHECK_HR(hr, "KDNXmlUtil::WriteXmlStringToDirectory");

  // The member gets the document's name plus the suffix, and the archive gets the plain name, so
  // the two can lie in the same folder. Program, archive and member are passed as separate
  // arguments; joining them into one line is left to KdnDocRunProgram.
  const std::vector<std::string> Arguments{
      ProgramPath("rvq_zip").ConvertToStdString(), "-q", "-j", "-m", ArchivePath, MemberPath};
  bool bEnded = false;
  KDN_CHECK_HR(KdnDocRunProgram(Arguments, &bEnded), "KDNKdnDocFile::RunProgram");

  struct stat Built {};
  // The exit code alone is not enough here. An archive no larger than PlaceholderBytes would later
  // be taken by ReadDocument for a new, empty document, so it must not replace anything.
  if (lstat(ArchivePath.c_str(), &Built) != 0 || !S_ISREG(Built.st_mode) || Built.st_size <= PlaceholderBytes) {
    KDN_TRACE("KDN: the archive program wrote no archive");
    KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usDocPath));
  }
  // The only step that changes the target. On one file system rename swaps the file in a single
  // step, so a reader sees either the old document or the new one, never a part.
  if (::rename(ArchivePath.c_str(), DocPath.c_str()) != 0) {
    KDN_TRACE("KDN: could not rename the new archive to '", usDocPath, "'");
    KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(usDocPath));
  }
  KDN_RETURN_OK;
}

// ==== reading ====

HRESULT KDNKdnDocFile::ReadDocument(const CATUnicodeString& usDocPath, KDNKdnDocContent* pContent,
                                    std::size_t iMaxMemberBytes) {
  KDN_DEBUG_SCOPE("KDNKdnDocFile::ReadDocument");
  KDN_CHECK_ASSERT(pContent != NULL);
  *pContent = KDNKdnDocContent();
  KDN_CHECK_ASSERT(usDocPath.GetLengthInChar() > 0);
  const std::string DocPath = usDocPath.ConvertToStdString();
  if (!KdnDocPassesCommandLine(DocPath))
    return KdnDocRefused(usDocPath, "a line break in its path", __FILE__, __LINE__);

  struct stat Document {};
  if (stat(DocPath.c_str(), &Document) != 0) {
    if (errno == ENOENT) KDN_RETURN_OK;  // nothing saved yet
    return KdnDocRefused(usDocPath, "it cannot be looked at", __FILE__, __LINE__);
  }
  if (!S_ISREG(Document.st_mode)) return KdnDocRefused(usDocPath, "no regular file", __FILE__, __LINE__);
  // The same bound as in WriteDocument, so that a file counted as a placeholder on saving is also
  // one on opening. A file of exactly PlaceholderBytes is still a placeholder; one byte more makes
  // it a document.
  if (Document.st_size <= PlaceholderBytes) {
    KDN_TRACE("KDN: '", usDocPath, "' is the placeholder of a new document");
    KDN_RETURN_OK;
  }

  KDNPrivateFolder Private;
  // The private folder's path becomes part of the unpack command, so the temporary folder has to
  // meet the same rule on line breaks as the document's path.
  if (!KdnDocPassesCommandLine(KdnDocTemporaryFolder()) ||
      !Private.Make(KdnDocTemporaryFolder(), KDNPrivateFolder::DocOpenPrefix)) {
    KDN_TRACE("KDN: no private folder for unpacking");
    KDN_RETURN_ERROR(KDNMessageUtil::NoFileAccessError(CATUnicodeString(KdnDocTemporaryFolder().c_str())));
  }
  const std::vector<std::string> Arguments{
      ProgramPath("rvq_unzip").ConvertToStdString(), "-o", "-j", "-q", "-d", Private.Path(), DocPath};
  bool bEnded = false;
  HRESULT hr = KdnDocRunProgram(Arguments, &bEnded);
  // Tells two failures apart. If the program did not run to its end, the document is not to blame
  // and the program's own error goes to the caller. If it ended with a failure, the archive is
  // taken to be bad, and that error is replaced by the refusal of the document.
  KDN_CHECK_HR(bEnded ? S_OK : hr, "KDNKdnDocFile::RunProgram");
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return KdnDocRefused(usDocPath, "the archive cannot be unpacked", __FILE__, __LINE__);
  }

  // Exactly one member, a regular file, whatever its name.
  const std::vector<std::string> Entries = Private.Entries();
  if (Entries.size() != 1)
    return KdnDocRefused(usDocPath, "the archive does not hold exactly one member", __FILE__, __LINE__);
  const CATUnicodeString usMemberName(Entries[0].c_str());
  std::string Text;
  // iMaxMemberBytes bounds what is read into memory, as a small archive can unpack to a very large
  // member.
  const int rc = CATReadRegularFile(Private.Path() + CATPathSeparatorString + Entries[0], Text, iMaxMemberBytes, false);
  if (rc != 0)
    return KdnDocRefused(usDocPath, CATUnicodeString(("the member: " + CATFileErrorText(rc)).c_str()), __FILE__,
                         __LINE__);
  std::string Folder, Name;
  KdnDocSplitPath(DocPath, Folder, Name);
  // Another name is only traced, since a document renamed outside the program still holds a member
  // with its former name. Opening "b.KDNDoc" that was saved as "a.KDNDoc" finds "a.KDNDoc.tmp".
  if (Entries[0] != Name + MemberSuffix) KDN_TRACE("KDN: the member is named '", usMemberName, "'");

  CATUnicodeString usText;
  usText.BuildFromUTF8(Text.data(), Text.size());
  Text.clear();
  hr = ParseDocumentText(usText, usDocPath, pContent);
  KDN_CHECK_HR(hr, "KDNKdnDocFile::ParseDocumentText");
  // Has to follow the parsing, because ParseDocumentText resets the whole content and would wipe
  // out a name stored earlier.
  pContent->usMemberName = usMemberName;
  KDN_RETURN_OK;
}

// Works in a local Content and copies it out at the end, so a refused document leaves the caller
// with freshly reset content. The steps build on each other: find the sections, read the records,
// drop replaced ones, then walk the trees, which needs one record per key.
HRESULT KDNKdnDocFile::ParseDocumentText(const CATUnicodeString& usText, const CATUnicodeString& usDocPath,
                                         KDNKdnDocContent* pContent) {
  KDN_DEBUG_SCOPE("KDNKdnDocFile::ParseDocumentText");
  KDN_CHECK_ASSERT(pContent != NULL);
  *pContent = KDNKdnDocContent();
  KDNKdnDocContent Content;

  // The parser call takes a pointer to a string that may be changed, so it gets a copy of the
  // caller's constant text.
  CATUnicodeString usParsed = usText;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usParsed, &Content.spDocument, FALSE);
  CATIDOMElement_var spRoot;
  if (FAILED(hr) || !Content.spDocument || FAILED(Content.spDocument->GetDocumentElement(spRoot)) || !spRoot) {
    KDNErrorUtil::ForgetError(hr);
    return KdnDocRefused(usDocPath, "no XML document", __FILE__, __LINE__);
  }
  std::vector<CATIDOMElement_var> Sections;
  if (FAILED(KdnDocChildElements(spRoot, Sections))) return KdnDocRefused(usDocPath, "unreadable", __FILE__, __LINE__);
  // A root without any child element is a valid, empty document: it counts as read, with no
  // records. As soon as there is one child element, all three sections are required.
  if (Sections.empty()) {
    Content.eState = KDNKdnDocContent::Read;
    *pContent = Content;
    KDN_RETURN_OK;
  }

  // pdmNodes: the only child of that name of the root.
  int iPdmSections = 0;
  // Only direct children of the root are counted here, unlike the search in KdnDocSection, so an
  // element of this name deeper inside the document does no harm.
  for (const CATIDOMElement_var& spSection : Sections) {
    if (KdnDocTagOf(spSection) != PdmNodesTag) continue;
    iPdmSections++;
    Content.spPdmNodesElement = spSection;
  }
  if (iPdmSections != 1)
    return KdnDocRefused(usDocPath, "the section pdmNodes is not there exactly once", __FILE__, __LINE__);
  CATIDOMElement_var spRootSection, spOtherSection;
  CATUnicodeString usReason = KdnDocSection(Content.spDocument, spRoot, RootRepNodesTag, spRootSection);
  if (usReason.GetLengthInChar() == 0)
    usReason = KdnDocSection(Content.spDocument, spRoot, OtherRepNodesTag, spOtherSection);
  if (usReason.GetLengthInChar() > 0) return KdnDocRefused(usDocPath, usReason, __FILE__, __LINE__);

  // The records; for each record below the roots "" or the reason it cannot
  // be rebuilt.
  std::vector<CATIDOMElement_var> Elements;
  std::vector<CATUnicodeString> OtherReasons;
  for (int iSection = 0; iSection < 2; iSection++) {
    std::vector<KDNKdnDocRepRecord>& Records = iSection == 0 ? Content.RootRecords : Content.OtherRecords;
    usReason = KdnDocRecordElements(iSection == 0 ? spRootSection : spOtherSection, Elements);
    if (usReason.GetLengthInChar() > 0) return KdnDocRefused(usDocPath, usReason, __FILE__, __LINE__);
    Records.reserve(Elements.size());
    for (const CATIDOMElement_var& spElement : Elements) {
      Records.emplace_back();
      usReason = KdnDocReadRecord(spElement, Records.back());
      // A record below the roots that has its key is judged only when the
      // rebuild would take it: a later record of its key replaces it, and a
      // record no root reaches is never rebuilt.
      if (iSection == 1 && Records.back().usRepKey.GetLengthInChar() > 0) {
        OtherReasons.push_back(usReason);
        continue;
      }
      if (usReason.GetLengthInChar() > 0) return KdnDocRefused(usDocPath, usReason, __FILE__, __LINE__);
    }
  }

  // The records below the roots, one per rep key: a later record of a key
  // replaces the earlier one, the others keep their order. The roots are
  // only walked, never looked up, so a root's key may occur among them, and
  // two roots may share a key.
  {
    // Each pass overwrites the position, so the map ends with the last one per key. For the keys
    // A, B, A it holds A at 2 and B at 1; two keys are fewer than three records, so the first A is
    // dropped and B, A remain.
    std::map<std::string, size_t> LastOfKey;
    for (size_t i = 0; i < Content.OtherRecords.size(); i++)
      LastOfKey[Content.OtherRecords[i].usRepKey.ConvertToStdString()] = i;
    if (LastOfKey.size() < Content.OtherRecords.size()) {
      std::vector<KDNKdnDocRepRecord> Kept;
      std::vector<CATUnicodeString> KeptReasons;
      Kept.reserve(LastOfKey.size());
      KeptReasons.reserve(LastOfKey.size());
      for (size_t i = 0; i < Content.OtherRecords.size(); i++) {
        if (LastOfKey[Content.OtherRecords[i].usRepKey.ConvertToStdString()] == i) {
          // Record and reason are moved together to keep the two vectors in step. The key has
          // already been compared at this point, so the emptied record is not needed again.
          Kept.push_back(std::move(Content.OtherRecords[i]));
          KeptReasons.push_back(OtherReasons[i]);
        } else {
          KDN_TRACE("KDN: the rep node ", Content.OtherRecords[i].usRepKey, " is replaced by a later one");
        }
      }
      Content.OtherRecords.swap(Kept);
      OtherReasons.swap(KeptReasons);
    }
  }

  // The trees: every child key met on the way down from the roots names a
  // record below the roots, and each record is reached at most once: one
  // saved node stands for one tree node, and a loop would have the rebuild
  // run without end. A record no root reaches is never rebuilt.
  std::map<std::string, size_t> OtherIndex;  // key -> position in OtherRecords
  // Keys are unique by now, so each insert succeeds and the index covers every record.
  for (size_t i = 0; i < Content.OtherRecords.size(); i++)
    OtherIndex.emplace(Content.OtherRecords[i].usRepKey.ConvertToStdString(), i);
  std::vector<bool> Reached(Content.OtherRecords.size(), false);
  // Holds pointers into RootRecords and OtherRecords, so neither vector may grow, shrink or be
  // swapped until the walk is over. Using a list of open records instead of recursion keeps very
  // deep trees from exhausting the call stack.
  std::vector<const KDNKdnDocRepRecord*> Pending;
  for (const KDNKdnDocRepRecord& Record : Content.RootRecords) Pending.push_back(&Record);
  while (!Pending.empty()) {
    const KDNKdnDocRepRecord* pRecord = Pending.back();
    Pending.pop_back();
    for (int i = 1; i <= pRecord->DirectChildKeys.Size(); i++) {
      const auto it = OtherIndex.find(pRecord->DirectChildKeys[i].ConvertToStdString());
      if (it == OtherIndex.end())
        return KdnDocRefused(
            usDocPath,
            "the child " + pRecord->DirectChildKeys[i] + " of " + pRecord->usRepKey + " is no rep node below a root",
            __FILE__, __LINE__);
      // Also catches loops. If a root has the child A, A the child B and B the child A, the walk
      // marks A, then B, and meets A a second time. The same happens when one parent lists a child
      // twice. Because each record is entered at most once, the walk is sure to end.
      if (Reached[it->second])
        return KdnDocRefused(usDocPath, "the rep node " + pRecord->DirectChildKeys[i] + " has two parents", __FILE__,
                             __LINE__);
      // Here the refusal put off during reading takes effect: the record is part of a tree, so its
      // fault now concerns the whole document.
      if (OtherReasons[it->second].GetLengthInChar() > 0)
        return KdnDocRefused(usDocPath, OtherReasons[it->second], __FILE__, __LINE__);
      Reached[it->second] = true;
      Pending.push_back(&Content.OtherRecords[it->second]);
    }
  }
  // A record no root reaches is passed over; one that could not be rebuilt
  // is not handed on.
  std::vector<KDNKdnDocRepRecord> Usable;
  // Reached records have no reason left at this point, so only unreached ones with a reason fall
  // away; unreached ones that are intact are still passed on. The order is kept. The trace must
  // come before the move, which empties the record.
  Usable.reserve(Content.OtherRecords.size());
  for (size_t i = 0; i < Reached.size(); i++) {
    if (!Reached[i]) KDN_TRACE("KDN: the rep node ", Content.OtherRecords[i].usRepKey, " hangs below no root");
    if (Reached[i] || OtherReasons[i].GetLengthInChar() == 0) Usable.push_back(std::move(Content.OtherRecords[i]));
  }
  Content.OtherRecords.swap(Usable);

  // Set last, after every check, because callers take Read as the sign that the records form
  // complete trees.
  Content.eState = KDNKdnDocContent::Read;
  *pContent = Content;
  KDN_RETURN_OK;
}

// Looks beside this library first, then in the "bin" folder next to the library's folder. For a
// library in "/opt/app/lib" that means "/opt/app/lib/rvq_zip", then "/opt/app/bin/rvq_zip". If
// neither can be executed, the first path is returned all the same, so the failure appears when
// the program is started, with that path in the command.
CATUnicodeString KDNKdnDocFile::ProgramPath(const char* pcProgram) {
  const std::string Folder = KdnDocLibraryFolder();
  const std::string Beside = Folder + CATPathSeparatorString + pcProgram;
  if (access(Beside.c_str(), X_OK) == 0) return CATUnicodeString(Beside.c_str());
  const size_t pos = Folder.rfind(CATPathSeparator);
  if (pos != std::string::npos) {
    const std::string Bin = Folder.substr(0, pos) + CATPathSeparatorString + "bin" + CATPathSeparatorString + pcProgram;
    if (access(Bin.c_str(), X_OK) == 0) return CATUnicodeString(Bin.c_str());
  }
  return CATUnicodeString(Beside.c_str());
}
