// Reading PDM nodes from documents (server responses, the saved client
// session, the program's PDM document) into the PDM node container.
//
// Reading is done in two passes. The first checks every element (class, key,
// kind) and makes its node, bound to the element and to the schema, without
// touching the container; any failure there leaves the container as it was.
// The second applies the nodes: registers the new ones and replaces (default
// behaviour) or rebinds (special behaviour) the nodes already registered.
//
// A graph update in the default behaviour keeps a registered node whose
// element the server sends again exactly as it sent it when the node was
// read (same key, same attributes, same ends for a relation): it keeps its
// relations, its tree nodes and the references held on it; no new node is
// made for it. While nothing was written into its own element, that still
// reads as the new one and the node stays on it; otherwise the node reads
// the new element in place of its own, so that it shows what a new node
// would show, and the KdnInfo entries it read from its own element answer
// for the new one too, unless the client wrote into them since
// (KDNIPdmNode::ReadElementSentAgain).

#include <algorithm>
#include <string>

#include "CATError.h"
#include "CATIDOMAttr.h"
#include "CATIDOMNode.h"
#include "KDNDebugUtil.h"
#include "KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"
#include "KDNNameValueListAttr.h"
#include "KDNNodeTableEntry.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeContReadBatch.h"
#include "KDNPdmNodeContUndo.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The name of the supersession mark, read for every replaced node, made once.
const CATUnicodeString& ReadNameSupersedes() {
  static const CATUnicodeString usName("KdnSupersedes");
  return usName;
}

// Whether editing is allowed on the node; a missing or unreadable
// permission counts as "not editable".
bool ReadEditAllowed(const KDNIPdmNode_var& spIPdmNode) {
  unsigned char bEditAllowed = 0;
  const HRESULT hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bEditAllowed, 0);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return bEditAllowed != 0;
}

// The file checksum the server gave for the node; empty when it gave none.
CATUnicodeString ReadChecksum(const KDNIPdmNode_var& spIPdmNode) {
  CATUnicodeString usChecksum;
  const HRESULT hr = KDNInfoUtil::GetFileChecksumFromPdm(spIPdmNode, &usChecksum);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return CATUnicodeString();
  }
  return usChecksum;
}

// The node's outdated flag; unreadable counts as not outdated.
bool ReadOutdated(const KDNIPdmNode_var& spIPdmNode) {
  unsigned char bOutdated = 0;
  const HRESULT hr = KDNInfoUtil::IsOutdatedFlagSet(spIPdmNode, &bOutdated);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return bOutdated != 0;
}

// The KdnInfo entry as a text; a missing or unreadable entry is empty.
CATUnicodeString ReadKdnInfoText(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntry) {
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntry, &usValue, FALSE, &bExists, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return CATUnicodeString();
  }
  return usValue;
}

// (Encoded afresh: the key's string keeps no UTF-8 copy of its own for the
// session.)
std::string ReadKeyText(const CATUnicodeString& usKey) { return usKey.ConvertToStdString(); }

// Whether a CATIA file loaded in the session became outdated by the
// replacement of spExisting by spNew: marks the new node and warns. The
// permission missing on a node counts as "not editable"; a checksum missing
// on the new node as "unknown" (nothing marked).
HRESULT ReadOutdatedCheck(const CATBaseUnknown_var& spExisting, const CATBaseUnknown_var& spNew) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::OutdatedCheck");
  KDNIPdmNode_var spIPdmNodeOnOld(spExisting);
  KDN_CHECK_VAR(spIPdmNodeOnOld);
  KDNIPdmNode_var spIPdmNodeOnNew(spNew);
  KDN_CHECK_VAR(spIPdmNodeOnNew);
  KDNIPdmObjNode_var spIPdmObjNodeOnOld(spExisting);
  if (!spIPdmObjNodeOnOld) KDN_RETURN_OK;
  CATBoolean bIsCatiaFile = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnOld, &bIsCatiaFile);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  if (!bIsCatiaFile) KDN_RETURN_OK;

  const bool bOldOutdated = ReadOutdated(spIPdmNodeOnOld);
  if (!bOldOutdated) {
    if (ReadEditAllowed(spIPdmNodeOnOld)) KDN_RETURN_OK;
    const CATUnicodeString usOldChecksum = ReadChecksum(spIPdmNodeOnOld);
    if (usOldChecksum.GetLengthInChar() == 0) KDN_RETURN_OK;
    const CATUnicodeString usNewChecksum = ReadChecksum(spIPdmNodeOnNew);
    if (usNewChecksum.GetLengthInChar() == 0) {
      KDN_ERROR_TRACE_LINE("KDNEPdmNodeContOnPdmNodeCont::OutdatedCheck -> no new file checksum for '",
                           spIPdmNodeOnNew->GetPdmKey(), "': not known whether the file changed");
      KDN_RETURN_OK;
    }
    if (usNewChecksum == usOldChecksum) KDN_RETURN_OK;
  }

  // A file shown only through its cgr document is loaded as well.
  unsigned char bIsInSession = 0;
  hr = KDNFileUtil::IsInSession(spIPdmNodeOnNew, &bIsInSession, 1);
  KDN_CHECK_HR(hr, "KDNFileUtil::IsInSession");
  if (bIsInSession) {
    hr = KDNInfoUtil::SetOutdatedFlag(1, &spIPdmNodeOnNew);
    KDN_CHECK_HR(hr, "KDNInfoUtil::SetOutdatedFlag");
  }
  if (ReadEditAllowed(spIPdmNodeOnNew)) {
    const bool bOldEditable = ReadEditAllowed(spIPdmNodeOnOld);
    if (!(bOldOutdated && bOldEditable)) {
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::FileOutdatedAndLockedWarning(spIPdmNodeOnNew),
                                                       TRUE);
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
  }
  KDN_RETURN_OK;
}

const void* ReadIdentity(const CATBaseUnknown_var& spObject) {
  return !spObject ? nullptr : static_cast<const void*>(spObject->GetImpl());
}

// The current schema; null when there is none, the error forgotten.
const void* ReadCurrentSchema() {
  KDNSchema* pCurrent = NULL;
  const HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pCurrent);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return nullptr;
  }
  return pCurrent;
}

// Whether the schema a node was bound in (pSchema, when ulForgottenSchemas
// schemas had been forgotten) is still the current one.
bool BoundInCurrentSchema(const void* pSchema, unsigned long ulForgottenSchemas) {
  if (!pSchema || ulForgottenSchemas != KDNSchemaUtil::GetForgottenSchemaCount()) return false;
  return ReadCurrentSchema() == pSchema;
}

// The text of the last error of a failure, for trace lines.
CATUnicodeString ReadErrorText(HRESULT hr) {
  CATUnicodeString usMessage;
  if (CATError* pError = CATError::CATGetLastError(hr)) {
    usMessage = pError->GetNLSMessage();
    pError->Release();
  }
  KDNErrorUtil::ForgetError(hr);
  return usMessage;
}

// Traces a supersession mark that could not be written to the node taking
// the old one's place: the message of the write's error (or of an internal
// error when it set none), the source file and the line.
void ReadTraceSupersedesNotWritten(HRESULT hr, const char* pcFile, int iLine) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodesOfType");
  CATUnicodeString usMessage = ReadErrorText(hr);
  if (usMessage.GetLengthInChar() == 0)
    usMessage = ReadErrorText(KDNErrorUtil::HResultFailedReturn(hr, "spIPdmNodeOnNew->SetKdnInfoAttr", pcFile, iLine));
  KDN_TRACE(usMessage, " File:[", pcFile, "], Line:[", iLine, "]");
}

}  // namespace

CATBoolean KDNEPdmNodeContOnPdmNodeCont::IsRetiredGeneration(const CATUnicodeString& usKey) const {
  // Usually nothing is retired: answered without the key's text then.
  if (m_RetiredKeys.empty()) return FALSE;
  return m_RetiredKeys.count(ReadKeyText(usKey)) > 0 ? TRUE : FALSE;
}

void KDNEPdmNodeContOnPdmNodeCont::MarkRetired(const CATUnicodeString& usKey, bool bRetired) {
  if (!bRetired && m_RetiredKeys.empty()) return;
  std::string Key = ReadKeyText(usKey);
  if (m_pUndo) m_pUndo->RetiredMarks.push_back({Key, m_RetiredKeys.count(Key) > 0});
  if (bRetired)
    m_RetiredKeys.insert(std::move(Key));
  else
    m_RetiredKeys.erase(Key);
}

const KDNEPdmNodeContOnPdmNodeCont::ServerDigest* KDNEPdmNodeContOnPdmNodeCont::FiledWithBoundElement(
    const std::string& Key, const CATBaseUnknown_var& spExisting, const CATIXMLDOMDocumentBuilder_var& spIWriter) {
  auto it = m_ServerDigests.find(Key);
  if (it == m_ServerDigests.end() || it->second.pNode != ReadIdentity(spExisting)) return nullptr;
  KDNINodeAttributes_var spINodeAttributes(spExisting);
  if (!spINodeAttributes) return nullptr;
  CATIDOMElement_var spIDOMElement;
  const HRESULT hr = spINodeAttributes->GetXmlElement(&spIDOMElement);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return nullptr;
  }
  if (!spIDOMElement || ReadIdentity(spIDOMElement) != it->second.pElement) return nullptr;
  if (it->second.bPending) {
    // Nothing was written into the element since it was read (the first
    // change would have taken the digest): it is still as the server sent it.
    it->second.Digest = KDNPdmNodeContElementDigest(spIWriter, spIDOMElement);
    it->second.bPending = false;
    if (!it->second.Digest.bSet) {
      ForgetServerDigest(Key);
      return nullptr;
    }
  }
  return &it->second;
}

void KDNEPdmNodeContOnPdmNodeCont::NoteBoundInCurrentSchema(ServerDigest& ioFiled) {
  ioFiled.pSchema = ReadCurrentSchema();
  ioFiled.ulForgottenSchemas = KDNSchemaUtil::GetForgottenSchemaCount();
}

void KDNEPdmNodeContOnPdmNodeCont::FileServerDigest(const std::string& Key, const CATBaseUnknown_var& spNode,
                                                    const KDNPdmNodeContDigest& Digest, bool bOwed) {
  const bool bPending = bOwed && !Digest.bSet;
  if (!Digest.bSet && !bPending) {
    ForgetServerDigest(Key);
    return;
  }
  KDNINodeAttributes_var spINodeAttributes(spNode);
  CATIDOMElement_var spIDOMElement;
  const HRESULT hr = !spINodeAttributes ? E_FAIL : spINodeAttributes->GetXmlElement(&spIDOMElement);
  if (FAILED(hr) || !spIDOMElement) {
    KDNErrorUtil::ForgetError(hr);
    ForgetServerDigest(Key);
    return;
  }
  ServerDigest& Filed = m_ServerDigests[Key];
  if (Filed.bUnwritten) UnwrittenElements().erase(Filed.pElement);
  Filed.pNode = ReadIdentity(spNode);
  Filed.pElement = ReadIdentity(spIDOMElement);
  Filed.Digest = Digest;
  Filed.bPending = bPending;
  Filed.bUnwritten = true;
  NoteBoundInCurrentSchema(Filed);
  UnwrittenElement& Unwritten = UnwrittenElements()[Filed.pElement];
  Unwritten.pCont = this;
  Unwritten.Key = Key;
}

void KDNEPdmNodeContOnPdmNodeCont::ForgetServerDigest(const std::string& Key) {
  auto it = m_ServerDigests.find(Key);
  if (it == m_ServerDigests.end()) return;
  if (it->second.bUnwritten) UnwrittenElements().erase(it->second.pElement);
  m_ServerDigests.erase(it);
}

void KDNEPdmNodeContOnPdmNodeCont::ForgetAllServerDigests() {
  UnwrittenElementTable& Unwritten = UnwrittenElements();
  // The usual case, one container of filed elements (the session's graph,
  // emptied at the logout): the table is emptied at once rather than entry
  // by entry.
  const bool bAllMine = std::all_of(Unwritten.begin(), Unwritten.end(),
                                    [this](const auto& Entry) { return Entry.second.pCont == this; });
  if (bAllMine)
    Unwritten.clear();
  else
    for (const auto& Filed : m_ServerDigests)
      if (Filed.second.bUnwritten) Unwritten.erase(Filed.second.pElement);
  m_ServerDigests.clear();
}

KDNEPdmNodeContOnPdmNodeCont::UnwrittenElementTable& KDNEPdmNodeContOnPdmNodeCont::UnwrittenElements() {
  // Kept to the process's end: an attribute may still write while the
  // statics of the libraries go.
  static UnwrittenElementTable* s_pUnwritten = new UnwrittenElementTable;
  return *s_pUnwritten;
}

void KDNEPdmNodeContOnPdmNodeCont::NoteWriteIntoFiledElement(const CATIDOMElement_var& spIDOMElement) {
  UnwrittenElementTable& Unwritten = UnwrittenElements();
  if (Unwritten.empty() || !spIDOMElement) return;
  // The element written into is a node's element, or one of its attribute
  // elements.
  CATIDOMElement_var spIDOMElementOnNode = spIDOMElement;
  const void* pElementOnNode = ReadIdentity(spIDOMElement);
  auto it = Unwritten.find(pElementOnNode);
  if (it == Unwritten.end()) {
    CATIDOMNode_var spIDOMNode(spIDOMElement), spIDOMNodeOnParent;
    if (!spIDOMNode || FAILED(spIDOMNode->GetParentNode(spIDOMNodeOnParent)) || !spIDOMNodeOnParent) return;
    pElementOnNode = ReadIdentity(spIDOMNodeOnParent);
    it = Unwritten.find(pElementOnNode);
    if (it == Unwritten.end()) return;
    spIDOMElementOnNode = spIDOMNodeOnParent;
  }
  KDNEPdmNodeContOnPdmNodeCont* pCont = it->second.pCont;
  auto itFiled = pCont->m_ServerDigests.find(it->second.Key);
  Unwritten.erase(it);
  if (itFiled == pCont->m_ServerDigests.end() || itFiled->second.pElement != pElementOnNode) return;
  itFiled->second.bUnwritten = false;
  if (!itFiled->second.bPending) return;
  // The owed digest, of the element as the server sent it, before the change.
  itFiled->second.bPending = false;
  CATIXMLDOMDocumentBuilder_var spIWriter;
  const HRESULT hr = ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spIWriter);
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr)) itFiled->second.Digest = KDNPdmNodeContElementDigest(spIWriter, spIDOMElementOnNode);
  if (!itFiled->second.Digest.bSet) pCont->m_ServerDigests.erase(itFiled);
}

bool KDNEPdmNodeContOnPdmNodeCont::MayKeepNode(const CATBaseUnknown_var& spExisting) {
  KDNIPdmNode_var spIPdmNode(spExisting);
  if (!spIPdmNode) return false;
  return !ReadOutdated(spIPdmNode);
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodes(const CATIDOMElement_var& spIDOMElementOnRoot,
                                                   CATListValCATBaseUnknown_var* pReadObjectNodes,
                                                   CATListValCATBaseUnknown_var* pReadRelationNodes,
                                                   const CATUnicodeString& usListElementName,
                                                   CATBoolean bRelationsInListElementOnly, CATBoolean bRegisterNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodes");
  KDN_CHECK_ASSERT(pReadObjectNodes != NULL);
  KDN_CHECK_ASSERT(pReadRelationNodes != NULL);
  pReadObjectNodes->RemoveAll();
  pReadRelationNodes->RemoveAll();
  KDNPdmNodeContReadBatch Batch;
  HRESULT hr = PrepareNodesOfType("o", spIDOMElementOnRoot, TRUE, usListElementName, &Batch);
  KDN_CHECK_HR(hr, "ReadPdmNodesOfType o");
  hr = PrepareNodesOfType("r", spIDOMElementOnRoot, bRelationsInListElementOnly, usListElementName, &Batch);
  KDN_CHECK_HR(hr, "ReadPdmNodesOfType r");
  hr = ApplyReadBatch(&Batch, bRegisterNodes, pReadObjectNodes, pReadRelationNodes);
  KDN_CHECK_HR(hr, "ApplyReadBatch");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodesOfType(const CATUnicodeString& usXmlType,
                                                         const CATIDOMElement_var& spIDOMElementOnRoot,
                                                         CATBoolean bInListElementOnly,
                                                         CATListValCATBaseUnknown_var* pListOfNodes,
                                                         const CATUnicodeString& usListElementName,
                                                         CATBoolean bRegisterNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodesOfType");
  KDN_CHECK_ASSERT(pListOfNodes != NULL);
  KDNPdmNodeContReadBatch Batch;
  HRESULT hr = PrepareNodesOfType(usXmlType, spIDOMElementOnRoot, bInListElementOnly, usListElementName, &Batch);
  KDN_CHECK_HR(hr, "PrepareNodesOfType");
  hr = ApplyReadBatch(&Batch, bRegisterNodes, pListOfNodes, pListOfNodes);
  KDN_CHECK_HR(hr, "ApplyReadBatch");
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::PrepareNodesOfType(const CATUnicodeString& usXmlType,
                                                         const CATIDOMElement_var& spIDOMElementOnRoot,
                                                         CATBoolean bInListElementOnly,
                                                         const CATUnicodeString& usListElementName,
                                                         KDNPdmNodeContReadBatch* pBatch) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodesOfType");
  KDN_CHECK_ASSERT(pBatch != NULL);
  CATListValCATBaseUnknown_var Elements;
  HRESULT hr =
      KDNXmlUtil::GetXmlElementList(usXmlType, spIDOMElementOnRoot, bInListElementOnly, &Elements, usListElementName);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetXmlElementList");

  CATUnicodeString usClassAttr, usKeyAttr;
  hr = KDNSchemaUtil::GetClassAttr(&usClassAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");
  KDN_CHECK_ASSERT(usClassAttr.GetLengthInChar() > 0);
  hr = KDNSchemaUtil::GetKeyAttr(&usKeyAttr);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
  KDN_CHECK_ASSERT(usKeyAttr.GetLengthInChar() > 0);
  KDN_TRACE("(", usXmlType, ") -> ", KDNSchemaUtil::SpecialPdmNodeHandling() ? " special behavior" : " default behavior");

  const bool bObject = usXmlType == "o";
  const bool bRelation = usXmlType == "r";

  // The writer of the digests, while unchanged nodes may be kept.
  CATIXMLDOMDocumentBuilder_var spIDigestWriter;
  if (m_bKeepUnchangedNodes) {
    hr = ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spIDigestWriter);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      spIDigestWriter = NULL_var;
    }
  }

  // The ignore rule: relation class|attribute|value, all three given.
  CATUnicodeString usIgnoreClass, usIgnoreAttr, usIgnoreValue;
  bool bIgnoreRule = false;
  CATUnicodeString usIgnoreSetting;
  if (bRelation && KDNSchemaUtil::SettingExists("Expand-IgnoreRelation", &usIgnoreSetting, 1) &&
      usIgnoreSetting.GetLengthInChar() > 0) {
    CATListValCATUnicodeString Pieces;
    hr = KDNStringUtil::ConvertStringToList(usIgnoreSetting, "|", &Pieces);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
    } else if (Pieces.Size() == 3 && Pieces[1].GetLengthInChar() > 0 && Pieces[2].GetLengthInChar() > 0 &&
               Pieces[3].GetLengthInChar() > 0) {
      bIgnoreRule = true;
      usIgnoreClass = Pieces[1];
      usIgnoreAttr = Pieces[2];
      usIgnoreValue = Pieces[3];
      KDN_TRACE("(", usXmlType, ") -> ignore relation: '", usIgnoreClass, "' / '", usIgnoreAttr, "' / '",
                usIgnoreValue, "'");
    }
  }

  for (int i = 1; i <= Elements.Size(); i++) {
    CATIDOMElement_var spIDOMElement(Elements[i]);
    KDN_CHECK_VAR(spIDOMElement);

    // Class: one class attribute element (the lookup traces why there is
    // none), not empty, defined in the schema (or admitted through the
    // relevant base class that KdnInfo names).
    CATIDOMElement_var spIDOMElementOnClass;
    hr = KDNXmlUtil::GetSingleAttributeElement(spIDOMElement, usClassAttr, &spIDOMElementOnClass);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATUnicodeString usClass;
    hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(spIDOMElementOnClass), &usClass, 1);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
    KDN_CHECK_ASSERT(usClass.GetLengthInChar() > 0);
    unsigned char bDefined = FALSE;
    hr = KDNSchemaUtil::PdmClassIsDefined(usClass, &bDefined);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::PdmClassIsDefined");
    if (!bDefined) {
      CATUnicodeString usBaseClass;
      CATIDOMElement_var spIDOMElementOnKdnInfo;
      hr = KDNXmlUtil::GetSingleAttributeElement(spIDOMElement, "KdnInfo", &spIDOMElementOnKdnInfo);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
      } else {
        KDNNameValueListAttr KdnInfo(&spIDOMElementOnKdnInfo);
        unsigned char bHasBase = FALSE;
        hr = KdnInfo.NvValueIsDefined("KdnRelevantBaseClass", &bHasBase);
        KDN_CHECK_HR(hr, "KDNNameValueListAttr::NvValueIsDefined");
        if (bHasBase) {
          hr = KdnInfo.GetNvValue("KdnRelevantBaseClass", &usBaseClass);
          KDN_CHECK_HR(hr, "KDNNameValueListAttr::GetNvValue");
        }
      }
      KDN_TRACE("using relevant base class [", usBaseClass, "] instead of actual class [", usClass, "]");
      unsigned char bBaseDefined = FALSE;
      if (usBaseClass.GetLengthInChar() > 0) {
        hr = KDNSchemaUtil::PdmClassIsDefined(usBaseClass, &bBaseDefined);
        KDN_CHECK_HR(hr, "KDNSchemaUtil::PdmClassIsDefined");
      }
      if (!bBaseDefined) {
        KDN_TRACE("(", usXmlType, ") i:", i, " -> class [", usClass, "] is not defined in KDNSchema, ignoring node.");
        continue;
      }
    }

    // The ignore rule (relations only).
    if (bIgnoreRule && usClass == usIgnoreClass) {
      CATIDOMElement_var spIDOMElementOnRuleAttr;
      hr = KDNXmlUtil::GetSingleAttributeElement(spIDOMElement, usIgnoreAttr, &spIDOMElementOnRuleAttr);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
      } else {
        CATUnicodeString usRuleValue;
        hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(spIDOMElementOnRuleAttr), &usRuleValue, 1);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
        } else if (usRuleValue == usIgnoreValue) {
          KDN_TRACE("(", usXmlType, ") -> ignoring relation.");
          continue;
        }
      }
    }

    // Key: exactly one key attribute element, not empty.
    CATListValCATBaseUnknown_var KeyElements;
    hr = KDNXmlUtil::GetElements(spIDOMElement, "a", "name", usKeyAttr, &KeyElements);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    if (KeyElements.Size() != 1) {
      KDN_TRACE_LINE(KeyElements.Size() == 0 ? "WARNING: KDNXmlUtil::GetElements returned no attribute"
                                             : "WARNING: KDNXmlUtil::GetElements returned more than one attribute");
      KDN_TRACE_LINE("         with name ", usKeyAttr);
      continue;
    }
    if (!bObject && !bRelation) {
      KDN_TRACE_LINE("ERROR: Wrong xml node type: \"", usXmlType, "\"");
      KDN_RETURN_FAIL;
    }
    CATUnicodeString usKey;
    hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(KeyElements[1]), &usKey, 1);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
    KDN_CHECK_ASSERT(usKey.GetLengthInChar() > 0);

    // Kind: a key names either an object or a relation.
    const std::string KeyText = ReadKeyText(usKey);
    auto itEarlier = pBatch->ByKey.find(KeyText);
    if (itEarlier != pBatch->ByKey.end() && pBatch->Entries[itEarlier->second].bObject != bObject) {
      KDN_ERROR_TRACE_LINE("WARNING: KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodesOfType -> (", usXmlType, ") i:", i,
                           " -> key '", usKey, "' names a node of the other kind in this document, ignoring node.");
      pBatch->iSkippedOtherKind++;
      continue;
    }
    CATBaseUnknown_var spExisting;
    CATBoolean bFound = FALSE;
    hr = GetNodeByKey(usKey, &spExisting, &bFound);
    KDN_CHECK_HR(hr, "GetNodeByKey");
    if (!bFound) spExisting = NULL_var;
    if (bFound && (!!KDNIPdmObjNode_var(spExisting)) != bObject) {
      KDN_ERROR_TRACE_LINE("WARNING: KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodesOfType -> (", usXmlType, ") i:", i,
                           " -> key '", usKey, "' names a registered node of the other kind, ignoring node.");
      pBatch->iSkippedOtherKind++;
      continue;
    }

    // An unchanged registered node is kept; otherwise the node, bound to
    // its element and its schema, not yet registered. For a registered
    // node's key the digest is of the element as received, taken now that
    // it is at hand: the client writes into it once the node reads it. It
    // tells whether the element is written as the one the registered node
    // was read from; when nothing was written into that since, the node
    // stays on it. For a key no node is registered under, there is nothing
    // to compare with: the digest is owed until it is needed.
    KDNPdmNodeContDigest Digest;
    bool bKeep = false, bOwnElementUnwritten = false, bBoundInCurrentSchema = false;
    const bool bDigestOwed = !!spIDigestWriter && !spExisting;
    if (!!spIDigestWriter && !!spExisting) {
      Digest = KDNPdmNodeContElementDigest(spIDigestWriter, spIDOMElement);
      if (Digest.bSet) {
        const ServerDigest* pFiled = FiledWithBoundElement(KeyText, spExisting, spIDigestWriter);
        bKeep = pFiled && Digest == pFiled->Digest && MayKeepNode(spExisting);
        bOwnElementUnwritten = bKeep && pFiled->bUnwritten;
        bBoundInCurrentSchema =
            bOwnElementUnwritten && BoundInCurrentSchema(pFiled->pSchema, pFiled->ulForgottenSchemas);
      }
    }
    CATBaseUnknown_var spNewNode;
    if (!bKeep) {
      hr = CreatePdmNodeFromElement(usKey, bObject ? TRUE : FALSE, spIDOMElement, &spNewNode);
      KDN_CHECK_HR(hr, "CreatePdmNodeFromElement");
    }

    // One node per key: the last element of a key wins.
    if (itEarlier != pBatch->ByKey.end()) {
      pBatch->Entries[itEarlier->second].bDropped = true;
      KDN_TRACE("(", usXmlType, ") -> i:", i, " -> key '", usKey, "' read again, the earlier element is dropped");
    }
    KDNPdmNodeContReadEntry Entry;
    Entry.usKey = usKey;
    Entry.spNewNode = spNewNode;
    Entry.spExistingNode = spExisting;
    Entry.spElement = spIDOMElement;
    Entry.Digest = Digest;
    Entry.bDigestOwed = bDigestOwed;
    Entry.bKeep = bKeep;
    Entry.bOwnElementUnwritten = bOwnElementUnwritten;
    Entry.bBoundInCurrentSchema = bBoundInCurrentSchema;
    Entry.iElement = i;
    Entry.bObject = bObject;
    pBatch->ByKey[KeyText] = pBatch->Entries.size();
    pBatch->Entries.push_back(Entry);
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeContOnPdmNodeCont::ApplyReadBatch(KDNPdmNodeContReadBatch* pBatch, CATBoolean bRegisterNodes,
                                                     CATListValCATBaseUnknown_var* pObjectNodes,
                                                     CATListValCATBaseUnknown_var* pRelationNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::ReadPdmNodesOfType");
  KDN_CHECK_ASSERT(pBatch != NULL);
  KDN_CHECK_ASSERT(pObjectNodes != NULL);
  KDN_CHECK_ASSERT(pRelationNodes != NULL);
  const bool bSpecial = KDNSchemaUtil::SpecialPdmNodeHandling() != 0;
  HRESULT hr = S_OK;

  // What the replaced nodes hand over is read from all of them before the
  // first one leaves the graph, while their documents are whole: the
  // supersession mark goes over to the new node, and the outdated check
  // compares the two.
  if (bRegisterNodes) {
    for (KDNPdmNodeContReadEntry& Entry : pBatch->Entries) {
      if (Entry.bDropped || !Entry.spExistingNode || Entry.bKeep) continue;
      KDNIPdmNode_var spIPdmNodeOnOld(Entry.spExistingNode);
      KDNIPdmNode_var spIPdmNodeOnNew(Entry.spNewNode);
      KDN_CHECK_VAR(spIPdmNodeOnOld);
      KDN_CHECK_VAR(spIPdmNodeOnNew);
      const CATUnicodeString usSupersedes = ReadKdnInfoText(spIPdmNodeOnOld, ReadNameSupersedes());
      if (usSupersedes.GetLengthInChar() > 0) {
        hr = spIPdmNodeOnNew->SetKdnInfoAttr("KdnSupersedes", usSupersedes);
        if (FAILED(hr)) ReadTraceSupersedesNotWritten(hr, __FILE__, __LINE__);
      }
      hr = ReadOutdatedCheck(Entry.spExistingNode, Entry.spNewNode);
      if (FAILED(hr)) {
        const CATUnicodeString usMessage = ReadErrorText(hr);
        KDN_TRACE("Outdated check failed.");
        KDN_TRACE_LINE(usMessage);
      }
    }
  }

  int iStep = 0;
  for (KDNPdmNodeContReadEntry& Entry : pBatch->Entries) {
    if (Entry.bDropped) continue;
    if (bRegisterNodes) {
      hr = ApplyStep("read", ++iStep);
      KDN_CHECK_HR(hr, "apply step");
    }
    CATListValCATBaseUnknown_var* pList = Entry.bObject ? pObjectNodes : pRelationNodes;
    const char* pType = Entry.bObject ? "o" : "r";
    if (Entry.bKeep && bRegisterNodes && Entry.bOwnElementUnwritten) {
      // Its own element is still as the server sent it, and the server sent
      // it again written alike: the node stays on its own element with all
      // it read from it, and the answer's copy goes with the answer. Its
      // class is the one it was bound to; only a schema that became current
      // since binds it again.
      KDN_TRACE("(", pType, ") -> i:", Entry.iElement, " -> keeping unchanged PDM node [", Entry.usKey, "]");
      if (!Entry.bBoundInCurrentSchema) {
        hr = KDNSchemaUtil::UpdateNodeSchemaPtr(&Entry.spExistingNode);
        KDN_CHECK_HR(hr, "KDNSchemaUtil::UpdateNodeSchemaPtr");
        auto itFiled = m_ServerDigests.find(ReadKeyText(Entry.usKey));
        if (itFiled != m_ServerDigests.end()) NoteBoundInCurrentSchema(itFiled->second);
      }
      MarkRetired(Entry.usKey, false);
      pList->Append(Entry.spExistingNode);
      continue;
    }
    if (Entry.bKeep && bRegisterNodes) {
      // The registered node stays and reads the new element, which the
      // server sent as it sent the node's own: what the client wrote into
      // its element goes, as with a new node, but the supersession mark
      // stays with the node.
      KDN_TRACE("(", pType, ") -> i:", Entry.iElement, " -> keeping unchanged PDM node [", Entry.usKey, "]");
      KDNIPdmNode_var spIPdmNode(Entry.spExistingNode);
      KDNINodeAttributes_var spINodeAttributes(Entry.spExistingNode);
      KDN_CHECK_VAR(spIPdmNode);
      KDN_CHECK_VAR(spINodeAttributes);
      const CATUnicodeString usSupersedes = ReadKdnInfoText(spIPdmNode, ReadNameSupersedes());
      // Its own element leaves its document, as a replaced node's does.
      CATIDOMElement_var spIDOMElementOnOld;
      hr = spINodeAttributes->GetXmlElement(&spIDOMElementOnOld);
      KDN_CHECK_HR(hr, "spINodeAttributes->GetXmlElement");
      UndoNoteRebind(Entry.spExistingNode);
      if (!!spIDOMElementOnOld && spIDOMElementOnOld != Entry.spElement) {
        CATIDOMNode_var spIDOMNodeOnOld(spIDOMElementOnOld), spIDOMNodeOnParent;
        KDN_CHECK_VAR(spIDOMNodeOnOld);
        hr = spIDOMNodeOnOld->GetParentNode(spIDOMNodeOnParent);
        KDN_CHECK_HR(hr, "spIDOMNodeOnOld->GetParentNode");
        if (!!spIDOMNodeOnParent) {
          UndoNoteDetach(spIDOMElementOnOld);
          CATIDOMNode_var spIDOMNodeRemoved;
          hr = spIDOMNodeOnParent->RemoveChild(spIDOMNodeOnOld, spIDOMNodeRemoved);
          KDN_CHECK_HR(hr, "spIDOMNodeOnParent->RemoveChild");
        }
      }
      // The KdnInfo entries it derived from its own element hold for this
      // one as well, unless the client wrote into them.
      hr = spIPdmNode->ReadElementSentAgain(Entry.spElement);
      KDN_CHECK_HR(hr, "spIPdmNode->ReadElementSentAgain");
      // Bound to its class first, then filed, before anything writes into
      // the new element.
      hr = KDNSchemaUtil::UpdateNodeSchemaPtr(&Entry.spExistingNode);
      KDN_CHECK_HR(hr, "KDNSchemaUtil::UpdateNodeSchemaPtr");
      FileServerDigest(ReadKeyText(Entry.usKey), Entry.spExistingNode, Entry.Digest);
      if (usSupersedes.GetLengthInChar() > 0 && ReadKdnInfoText(spIPdmNode, ReadNameSupersedes()) != usSupersedes) {
        hr = spIPdmNode->SetKdnInfoAttr("KdnSupersedes", usSupersedes);
        if (FAILED(hr)) ReadTraceSupersedesNotWritten(hr, __FILE__, __LINE__);
      }
      MarkRetired(Entry.usKey, false);
      pList->Append(Entry.spExistingNode);
      continue;
    }
    if (!Entry.spNewNode) KDN_RETURN_FAIL;
    if (!Entry.spExistingNode) {
      if (bRegisterNodes) {
        KDNIPdmNode_var spIPdmNode(Entry.spNewNode);
        KDN_CHECK_VAR(spIPdmNode);
        UndoNoteKey(Entry.usKey);
        KDNHashTableCatBaseUnknownValue* pValue = new KDNNodeTableEntry(Entry.usKey, spIPdmNode);
        hr = KDNHashTableUtil::Insert(pValue, &m_NodeHt, 1, 0);
        if (FAILED(hr)) delete pValue;
        KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
        MarkRetired(Entry.usKey, false);
        FileServerDigest(ReadKeyText(Entry.usKey), Entry.spNewNode, Entry.Digest, Entry.bDigestOwed);
      }
      KDN_TRACE("(", pType, ") -> i:", Entry.iElement, " -> created PDM node ", Entry.usKey);
      pList->Append(Entry.spNewNode);
      continue;
    }
    if (!bRegisterNodes) {
      pList->Append(bSpecial ? Entry.spExistingNode : Entry.spNewNode);
      continue;
    }

    KDN_TRACE("(", pType, ") -> i:", Entry.iElement, " -> replacing PDM node [", Entry.usKey, "]");
    KDNIPdmNode_var spIPdmNodeOnOld(Entry.spExistingNode);
    KDNIPdmNode_var spIPdmNodeOnNew(Entry.spNewNode);
    KDN_CHECK_VAR(spIPdmNodeOnOld);
    KDN_CHECK_VAR(spIPdmNodeOnNew);
    if (!bSpecial) {
      hr = RemoveNodeFromContainer(&Entry.spExistingNode, &Entry.spNewNode);
      KDN_CHECK_HR(hr, "RemoveNodeFromContainer");
      MarkRetired(Entry.usKey, false);
    }
    if (!bSpecial) {
      FileServerDigest(ReadKeyText(Entry.usKey), Entry.spNewNode, Entry.Digest);
      pList->Append(Entry.spNewNode);
      continue;
    }

    // Special behaviour: the registered node stays and reads the new element.
    KDN_TRACE("(", pType, ") -> ", "overwriting attributes of old node");
    const unsigned char bOldOutdated = ReadOutdated(spIPdmNodeOnOld) ? 1 : 0;
    const unsigned char bNewOutdated = ReadOutdated(spIPdmNodeOnNew) ? 1 : 0;
    KDNINodeAttributes_var spINodeAttributesOnOld(Entry.spExistingNode);
    KDNINodeAttributes_var spINodeAttributesOnNew(Entry.spNewNode);
    KDN_CHECK_VAR(spINodeAttributesOnOld);
    KDN_CHECK_VAR(spINodeAttributesOnNew);
    CATIDOMElement_var spIDOMElementOnNew;
    hr = spINodeAttributesOnNew->GetXmlElement(&spIDOMElementOnNew);
    KDN_CHECK_HR(hr, "spINodeAttributesOnNew->GetXmlElement");
    UndoNoteRebind(Entry.spExistingNode);
    hr = spINodeAttributesOnOld->SetXmlElement(spIDOMElementOnNew);
    KDN_CHECK_HR(hr, "spINodeAttributesOnOld->SetXmlElement");
    hr = spIPdmNodeOnOld->InvalidateKdnInfoAttrCache();
    KDN_CHECK_HR(hr, "spIPdmNodeOnOld->InvalidateKdnInfoAttrCache");
    // The class may have changed with the element.
    hr = KDNSchemaUtil::UpdateNodeSchemaPtr(&Entry.spExistingNode);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::UpdateNodeSchemaPtr");
    if (bOldOutdated && !bNewOutdated) {
      KDN_TRACE("(", pType, ") -> i:", Entry.iElement, " -> \"outdated flag\" - old node '",
                KDNTraceUtil::GetBooleanString(bOldOutdated), "', new node '",
                KDNTraceUtil::GetBooleanString(bNewOutdated), "' -> setting old node to 'FALSE'");
      hr = KDNInfoUtil::SetOutdatedFlag(0, &spIPdmNodeOnOld);
      KDN_CHECK_HR(hr, "KDNInfoUtil::SetOutdatedFlag");
    }
    pList->Append(Entry.spExistingNode);
  }
  KDN_RETURN_OK;
}
