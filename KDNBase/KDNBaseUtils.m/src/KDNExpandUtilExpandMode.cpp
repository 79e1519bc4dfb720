// The expand mode of the relations of an answer against the relations the
// session holds: a structure expanded again in another mode must not switch a
// relation to another child while the old child's CATIA file is open.

#include <unordered_set>
#include <vector>

#include "CATDocument.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNNameValueListAttr.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kExpandModeEntry = "KdnExpandMode";
const char* const kKdnInfoAttrName = "KdnInfo";
const char* const kAsSavedMode = "AsSaved";

// The mode of a relation of the session: its "KdnExpandMode" entry, empty
// (also unreadable) counting as "AsSaved".
CATUnicodeString ExpandModeOfSessionRelation(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  CATUnicodeString usMode;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(kExpandModeEntry, &usMode, FALSE, &bExists, TRUE);
  if (FAILED(hr)) {
    KDN_TRACE("the expand mode of '", KDNTraceUtil::GetNodeString(spIPdmNode), "' cannot be read");
    KDNErrorUtil::ForgetError(hr);
    usMode = "";
  }
  if (usMode.GetLengthInChar() == 0) usMode = kAsSavedMode;
  return usMode;
}

// Appends an empty KdnInfo attribute element to an answer's relation element.
HRESULT ExpandModeAppendKdnInfo(const CATIDOMElement_var& spIDOMElementOnRelation,
                                CATIDOMElement_var* pspIDOMElementOnKdnInfo) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  KDN_CHECK_VAR(spIDOMElementOnRelation);
  CATIDOMDocument_var spIDOMDocument;
  HRESULT hr = spIDOMElementOnRelation->GetOwnerDocument(spIDOMDocument);
  KDN_CHECK_HR(hr, "spIDOMElementOnRelation->GetOwnerDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMElement_var spIDOMElementOnKdnInfo;
  hr = spIDOMDocument->CreateElement("a", spIDOMElementOnKdnInfo);
  KDN_CHECK_HR(hr, "spIDOMDocument->CreateElement");
  KDN_CHECK_VAR(spIDOMElementOnKdnInfo);
  hr = spIDOMElementOnKdnInfo->SetAttribute("name", kKdnInfoAttrName);
  KDN_CHECK_HR(hr, "spIDOMElementOnKdnInfo->SetAttribute");
  hr = spIDOMElementOnKdnInfo->SetAttribute("type", usNAME_VALUE_LIST);
  KDN_CHECK_HR(hr, "spIDOMElementOnKdnInfo->SetAttribute");
  CATIDOMNode_var spIDOMNodeAppended;
  hr = spIDOMElementOnRelation->AppendChild(spIDOMElementOnKdnInfo, spIDOMNodeAppended);
  KDN_CHECK_HR(hr, "spIDOMElementOnRelation->AppendChild");
  *pspIDOMElementOnKdnInfo = spIDOMElementOnKdnInfo;
  KDN_RETURN_OK;
}

// The session state every relation of an answer is compared against,
// fetched once per check: the mode recorded ("AsSaved" for none), the
// session's relations and, without the BOM part structure, the one relation
// class whose relations are compared.
struct ExpandModeSession {
  CATUnicodeString usMode;
  KDNIPdmNodeCont_var spIPdmNodeCont;
  unsigned char bUseBomPartStructure = FALSE;
  CATUnicodeString usFileToFileRelationClass;
};

HRESULT ExpandModeSessionOf(const CATUnicodeString& usExpandMode, ExpandModeSession* pSession) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  pSession->usMode = usExpandMode.GetLengthInChar() > 0 ? usExpandMode : CATUnicodeString(kAsSavedMode);
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&pSession->spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(pSession->spIPdmNodeCont);
  pSession->bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();
  if (!pSession->bUseBomPartStructure) {
    hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&pSession->usFileToFileRelationClass);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  }
  KDN_RETURN_OK;
}

// Whether the mode may be recorded on one relation of an answer: S_OK unless
// the session holds a relation of the same key, expanded in another mode,
// that leads to another child whose CATIA file is open (the warning
// "ExpandedNodeExistsInSession"). PdmClassOf(CATUnicodeString*) gives the
// relation's class and is asked only without the BOM part structure;
// NewRightKeyOf(CATUnicodeString*) gives the key of the relation's right end
// and is asked only when the session's relation was expanded in another mode.
template <class PdmClassOf, class NewRightKeyOf>
HRESULT ExpandModeMayRecord(const ExpandModeSession& Session, const CATUnicodeString& usRelationKey,
                            PdmClassOf GetPdmClass, NewRightKeyOf GetNewRightKey) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  if (!Session.bUseBomPartStructure) {
    CATUnicodeString usPdmClass;
    HRESULT hr = GetPdmClass(&usPdmClass);
    KDN_CHECK_HR(hr, "spINode->GetPdmClass");
    if (usPdmClass != Session.usFileToFileRelationClass) KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNodeInSession;
  CATBoolean bFound = FALSE;
  HRESULT hr = Session.spIPdmNodeCont->GetPdmNodeByKey(usRelationKey, &spIPdmNodeInSession, &bFound);
  KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
  if (!bFound || !spIPdmNodeInSession) KDN_RETURN_OK;
  const KDNIPdmRelNode_var spIPdmRelNodeInSession(spIPdmNodeInSession);
  KDN_CHECK_VAR(spIPdmRelNodeInSession);
  KDNIPdmObjNode_var spIPdmObjNodeOnOldLeft, spIPdmObjNodeOnOldRight;
  hr = spIPdmRelNodeInSession->GetLeftObject(&spIPdmObjNodeOnOldLeft);
  KDN_CHECK_HR_TRACE(hr, "spIPdmRelNodeInSession->GetLeftObject");
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  hr = spIPdmRelNodeInSession->GetRightObject(&spIPdmObjNodeOnOldRight);
  KDN_CHECK_HR_TRACE(hr, "spIPdmRelNodeInSession->GetRightObject");
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  if (!spIPdmObjNodeOnOldLeft || !spIPdmObjNodeOnOldRight) KDN_RETURN_OK;
  const CATUnicodeString usOldMode = ExpandModeOfSessionRelation(spIPdmNodeInSession);
  if (usOldMode == Session.usMode) KDN_RETURN_OK;
  CATUnicodeString usNewRightKey;
  hr = GetNewRightKey(&usNewRightKey);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
  const KDNIPdmNode_var spIPdmNodeOnOldRight(spIPdmObjNodeOnOldRight);
  KDN_CHECK_VAR(spIPdmNodeOnOldRight);
  if (usNewRightKey == spIPdmNodeOnOldRight->GetPdmKey()) KDN_RETURN_OK;
  CATBoolean bIsCatiaFileNode = FALSE;
  hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnOldRight, &bIsCatiaFileNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  if (!bIsCatiaFileNode) KDN_RETURN_OK;
  CATDocument* pDocument = nullptr;
  hr = KDNDocUtil::GetDocumentPtrInSession(spIPdmObjNodeOnOldRight, &pDocument);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    pDocument = nullptr;
  }
  if (!pDocument) KDN_RETURN_OK;
  CATUnicodeString usRootPartNumber;
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmObjNodeOnOldLeft, &usRootPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_TRACE("relation '", usRelationKey, "' was expanded as '", usOldMode, "' and its child is open: refused");
  KDN_RETURN_ERROR(KDNMessageUtil::ExpandedNodeExistsInSession(usRootPartNumber, usOldMode));
}

// A relation of an answer without a KdnInfo attribute gets an empty one in
// its answer element, so that its mode can be recorded and travels into the
// graph with it.
HRESULT ExpandModeEnsureKdnInfo(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  const KDNINodeAttributes_var spINodeAttributes(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributes);
  CATBoolean bDefined = FALSE;
  HRESULT hr = spINodeAttributes->AttributeIsDefined(kKdnInfoAttrName, &bDefined);
  KDN_CHECK_HR(hr, "spINodeAttributes->AttributeIsDefined");
  if (bDefined) KDN_RETURN_OK;
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIPdmNode), "' came without KdnInfo: an empty one is added");
  CATIDOMElement_var spIDOMElementOnRelation;
  hr = spINodeAttributes->GetXmlElement(&spIDOMElementOnRelation);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetXmlElement");
  CATIDOMElement_var spIDOMElementOnKdnInfo;
  hr = ExpandModeAppendKdnInfo(spIDOMElementOnRelation, &spIDOMElementOnKdnInfo);
  KDN_CHECK_HR(hr, "ExpandModeAppendKdnInfo");
  hr = spINodeAttributes->SetAttributeAsXmlNode(spIDOMElementOnKdnInfo);
  KDN_CHECK_HR(hr, "spINodeAttributes->SetAttributeAsXmlNode");
  KDN_RETURN_OK;
}

// ---- the relations of an answer, read from its elements ----

// The direct children "a" of an answer's object or relation element that the
// check reads, as a node bound to the element would see them: for each name
// the first element of that name, and the number of key elements.
struct ExpandModeAttrs {
  int iKeyCount = 0;
  CATIDOMElement_var spKey, spClass, spLeft, spRight, spKdnInfo;
};

// The names of the attributes the check reads, from the schema, once.
struct ExpandModeAttrNames {
  CATUnicodeString usKey, usObjectClass, usRelationClass;
};

HRESULT ExpandModeReadAttrs(const CATIDOMElement_var& spIDOMElement, const ExpandModeAttrNames& Names,
                            unsigned char bRelation, ExpandModeAttrs* pAttrs) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckExpandModeOfResponse");
  CATIDOMNode_var spIDOMNodeOnChild;
  HRESULT hr = spIDOMElement->GetFirstChild(spIDOMNodeOnChild);
  KDN_CHECK_HR(hr, "spIDOMElement->GetFirstChild");
  const CATUnicodeString& usClassAttr = bRelation ? Names.usRelationClass : Names.usObjectClass;
  while (!!spIDOMNodeOnChild) {
    unsigned short usNodeType = 0;
    hr = spIDOMNodeOnChild->GetNodeType(usNodeType);
    KDN_CHECK_HR(hr, "spIDOMNodeOnChild->GetNodeType");
    if (usNodeType == CATIDOMNode::ELEMENT_NODE) {
      const CATIDOMElement_var spIDOMElementOnChild(spIDOMNodeOnChild);
      KDN_CHECK_VAR(spIDOMElementOnChild);
      CATUnicodeString usTag, usName;
      hr = spIDOMElementOnChild->GetTagName(usTag);
      KDN_CHECK_HR(hr, "spIDOMElementOnChild->GetTagName");
      if (usTag == "a") {
        hr = spIDOMElementOnChild->GetAttribute("name", usName);
        KDN_CHECK_HR(hr, "spIDOMElementOnChild->GetAttribute");
        if (usName == Names.usKey) {
          if (pAttrs->iKeyCount++ == 0) pAttrs->spKey = spIDOMElementOnChild;
        } else if (usName == usClassAttr) {
          if (!pAttrs->spClass) pAttrs->spClass = spIDOMElementOnChild;
        } else if (usName == kKdnInfoAttrName) {
          if (!pAttrs->spKdnInfo) pAttrs->spKdnInfo = spIDOMElementOnChild;
        } else if (bRelation && usName == "Left") {
          if (!pAttrs->spLeft) pAttrs->spLeft = spIDOMElementOnChild;
        } else if (bRelation && usName == "Right") {
          if (!pAttrs->spRight) pAttrs->spRight = spIDOMElementOnChild;
        }
      }
    }
    CATIDOMNode_var spIDOMNodeOnNext;
    hr = spIDOMNodeOnChild->GetNextSibling(spIDOMNodeOnNext);
    KDN_CHECK_HR(hr, "spIDOMNodeOnChild->GetNextSibling");
    spIDOMNodeOnChild = spIDOMNodeOnNext;
  }
  KDN_RETURN_OK;
}

// The value of a string attribute element; a missing element or one of
// another type fails like the node's string attribute look-up.
HRESULT ExpandModeStringValue(const CATIDOMElement_var& spIDOMElementOnAttr, const char* pcAttr,
                              CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckExpandModeOfResponse");
  if (!spIDOMElementOnAttr) {
    KDN_TRACE("no attribute '", pcAttr, "'");
    KDN_RETURN_FAIL;
  }
  CATUnicodeString usType;
  HRESULT hr = KDNXmlUtil::GetNodeAttributeDataType(spIDOMElementOnAttr, &usType);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetNodeAttributeDataType");
  if (usType != usSTRING) {
    KDN_TRACE("attribute '", pcAttr, "' is no string but '", usType, "'");
    KDN_RETURN_FAIL;
  }
  hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(spIDOMElementOnAttr), pusValue, 1);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  KDN_RETURN_OK;
}

// The key of an answer's object or relation: S_OK with an empty key for an
// element passed over (none or several key elements), a failure for an empty
// key.
HRESULT ExpandModeKeyOf(const ExpandModeAttrs& Attrs, CATUnicodeString* pusKey) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckExpandModeOfResponse");
  *pusKey = "";
  if (Attrs.iKeyCount != 1) {
    KDN_TRACE("ListOfXmlKeyNodes.Size() is ", Attrs.iKeyCount, " != 1 -> continue!");
    KDN_RETURN_OK;
  }
  CATUnicodeString usKey;
  HRESULT hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(Attrs.spKey), &usKey, 1);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  KDN_CHECK_ASSERT(usKey != "");
  *pusKey = usKey;
  KDN_RETURN_OK;
}

// An answer's object must name a class of the schema, as a node bound to its
// element does: the relevant base class of its KdnInfo when the entry is
// there, else its class attribute.
HRESULT ExpandModeCheckObjectClass(KDNSchema* pSchema, const ExpandModeAttrs& Attrs) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckExpandModeOfResponse");
  CATUnicodeString usClass;
  bool bFromKdnInfo = false;
  if (!!Attrs.spKdnInfo) {
    CATUnicodeString usType;
    HRESULT hr = KDNXmlUtil::GetNodeAttributeDataType(Attrs.spKdnInfo, &usType);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetNodeAttributeDataType");
    if (usType == usNAME_VALUE_LIST) {
      const KDNNameValueListAttr KdnInfo(&Attrs.spKdnInfo);
      unsigned char bDefined = FALSE;
      if (KdnInfo.IsValid() && SUCCEEDED(KdnInfo.NvValueIsDefined("KdnRelevantBaseClass", &bDefined)) && bDefined) {
        hr = KdnInfo.GetNvValue("KdnRelevantBaseClass", &usClass);
        KDN_CHECK_HR(hr, "KdnInfo.GetNvValue");
        bFromKdnInfo = true;
      }
    }
  }
  if (!bFromKdnInfo) {
    const HRESULT hr = ExpandModeStringValue(Attrs.spClass, "class", &usClass);
    KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
  }
  KDN_CHECK_ASSERT(usClass != "");
  KDNSchemaObject* pSchemaObject = NULL;
  const HRESULT hr = pSchema->GetObjectPtr(usClass, &pSchemaObject);
  KDN_CHECK_HR(hr, "pSchema->GetObjectPtr");
  KDN_RETURN_OK;
}

// Records the mode in the relation element's KdnInfo, which gets one when it
// has none.
HRESULT ExpandModeRecordOnElement(const CATIDOMElement_var& spIDOMElementOnRelation,
                                  const CATIDOMElement_var& spIDOMElementOnKdnInfo, const CATUnicodeString& usMode) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckExpandModeOfResponse");
  CATIDOMElement_var spIDOMElementOnEntries = spIDOMElementOnKdnInfo;
  if (!spIDOMElementOnEntries) {
    HRESULT hr = ExpandModeAppendKdnInfo(spIDOMElementOnRelation, &spIDOMElementOnEntries);
    KDN_CHECK_HR(hr, "ExpandModeAppendKdnInfo");
  } else {
    CATUnicodeString usType;
    HRESULT hr = KDNXmlUtil::GetNodeAttributeDataType(spIDOMElementOnEntries, &usType);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetNodeAttributeDataType");
    KDN_CHECK_ASSERT(usType == usNAME_VALUE_LIST);
  }
  KDNNameValueListAttr KdnInfo(&spIDOMElementOnEntries);
  const HRESULT hr = KdnInfo.SetNvValue(kExpandModeEntry, usMode);
  KDN_CHECK_HR(hr, "pKdnInfoAttr->SetNvValue");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNExpandUtil::CheckExpandModeOfResponse(const CATListValCATBaseUnknown_var& KnownPdmObjNodes,
                                                 const CATIDOMDocument_var& spIDOMDocumentResponse,
                                                 const CATUnicodeString& usExpandMode, unsigned char bTraceNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckExpandModeOfResponse");
  KDN_CHECK_VAR(spIDOMDocumentResponse);
  CATIDOMElement_var spIDOMElementOnRoot;
  HRESULT hr = spIDOMDocumentResponse->GetDocumentElement(spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);
  CATListValCATBaseUnknown_var ObjectElements, RelationElements;
  hr = KDNXmlUtil::GetXmlElementList("o", spIDOMElementOnRoot, 1, &ObjectElements, "function");
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetXmlElementList");
  hr = KDNXmlUtil::GetXmlElementList("r", spIDOMElementOnRoot, 0, &RelationElements, "function");
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetXmlElementList");

  ExpandModeAttrNames Names;
  KDNSchema* pSchema = NULL;
  if (ObjectElements.Size() > 0 || RelationElements.Size() > 0) {
    hr = KDNSchemaUtil::GetKeyAttr(&Names.usKey);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetKeyAttr");
    KDN_CHECK_ASSERT(Names.usKey != "");
    hr = KDNSchemaUtil::GetClassAttr(&Names.usObjectClass);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetClassAttr");
    hr = KDNSchemaUtil::GetRelationAttr(&Names.usRelationClass);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetRelationAttr");
    hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
    KDN_CHECK_ASSERT(pSchema != NULL);
  }

  // The objects a relation of the answer may join: the known start nodes and
  // the answer's objects.
  std::unordered_set<CATUnicodeString> ObjectKeys;
  for (int i = 1; i <= ObjectElements.Size(); i++) {
    const CATIDOMElement_var spIDOMElement(ObjectElements[i]);
    KDN_CHECK_VAR(spIDOMElement);
    ExpandModeAttrs Attrs;
    hr = ExpandModeReadAttrs(spIDOMElement, Names, FALSE, &Attrs);
    KDN_CHECK_HR(hr, "ExpandModeReadAttrs");
    CATUnicodeString usKey;
    hr = ExpandModeKeyOf(Attrs, &usKey);
    KDN_CHECK_HR(hr, "ExpandModeKeyOf");
    if (usKey.GetLengthInChar() == 0) continue;
    hr = ExpandModeCheckObjectClass(pSchema, Attrs);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::UpdateNodeSchemaPtr");
    ObjectKeys.insert(usKey);
  }
  for (int i = 1; i <= KnownPdmObjNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(KnownPdmObjNodes[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
    const KDNIPdmNode_var spIPdmNode(KnownPdmObjNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    ObjectKeys.insert(spIPdmNode->GetPdmKey());
  }

  // Every relation is read (and may fail) before its ends are looked at, and
  // every end before the first relation is checked.
  struct Relation {
    CATIDOMElement_var spElement, spKdnInfo, spLeft, spRight;
    CATUnicodeString usKey, usClass, usRightKey;
  };
  std::vector<Relation> ReadRelations;
  ReadRelations.reserve(static_cast<size_t>(RelationElements.Size()));
  for (int i = 1; i <= RelationElements.Size(); i++) {
    Relation r;
    r.spElement = RelationElements[i];
    KDN_CHECK_VAR(r.spElement);
    ExpandModeAttrs Attrs;
    hr = ExpandModeReadAttrs(r.spElement, Names, TRUE, &Attrs);
    KDN_CHECK_HR(hr, "ExpandModeReadAttrs");
    hr = ExpandModeKeyOf(Attrs, &r.usKey);
    KDN_CHECK_HR(hr, "ExpandModeKeyOf");
    if (r.usKey.GetLengthInChar() == 0) continue;
    hr = ExpandModeStringValue(Attrs.spClass, "relation class", &r.usClass);
    if (FAILED(hr)) {
      // The relation's class is looked up as the node's own attribute: its
      // absence is the attribute error naming the relation.
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_ERROR(KDNMessageUtil::AttributeNotDefinedError(r.usKey, Names.usRelationClass));
    }
    KDN_CHECK_ASSERT(r.usClass != "");
    KDNSchemaRelation* pSchemaRelation = NULL;
    hr = pSchema->GetRelationPtr(r.usClass, &pSchemaRelation, CATUnicodeString());
    KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
    r.spKdnInfo = Attrs.spKdnInfo;
    r.spLeft = Attrs.spLeft;
    r.spRight = Attrs.spRight;
    ReadRelations.push_back(r);
  }
  // The ends: a relation whose left end is neither an object of the answer
  // nor a start node fails the answer; one whose right end is none of them
  // joins no objects and is passed over.
  std::vector<Relation> Relations;
  Relations.reserve(ReadRelations.size());
  for (Relation& r : ReadRelations) {
    CATUnicodeString usLeftKey;
    hr = ExpandModeStringValue(r.spLeft, "Left", &usLeftKey);
    KDN_CHECK_HR(hr, "spIPdmNodeOnRelation->GetStringAttributeValue");
    KDN_CHECK_ASSERT(usLeftKey != "");
    hr = ExpandModeStringValue(r.spRight, "Right", &r.usRightKey);
    KDN_CHECK_HR(hr, "spIPdmNodeOnRelation->GetStringAttributeValue");
    KDN_CHECK_ASSERT(r.usRightKey != "");
    if (!ObjectKeys.count(usLeftKey)) {
      KDN_TRACE("relation '", r.usKey, "': no object for its left end '", usLeftKey, "'");
      KDN_CHECK_HR(E_FAIL, "KDNHtUtil::GetValue Left");
    }
    if (!ObjectKeys.count(r.usRightKey)) {
      KDN_TRACE("relation '", r.usKey, "' left out, no object for its right end '", r.usRightKey, "'");
      continue;
    }
    Relations.push_back(r);
  }
  if (bTraceNodes) {
    for (const Relation& r : Relations) KDN_TRACE("relation checked: '", r.usKey, "' (", r.usClass, ")");
  }

  ExpandModeSession Session;
  hr = ExpandModeSessionOf(usExpandMode, &Session);
  KDN_CHECK_HR(hr, "ExpandModeSessionOf");
  for (const Relation& r : Relations) {
    hr = ExpandModeMayRecord(
        Session, r.usKey,
        [&r](CATUnicodeString* pusPdmClass) {
          *pusPdmClass = r.usClass;
          return S_OK;
        },
        [&r](CATUnicodeString* pusRightKey) {
          *pusRightKey = r.usRightKey;
          return S_OK;
        });
    KDN_CHECK_HR(hr, "ExpandModeMayRecord");
    hr = ExpandModeRecordOnElement(r.spElement, r.spKdnInfo, Session.usMode);
    KDN_CHECK_HR(hr, "spIPdmNode->SetKdnInfoAttr");
  }
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::CheckAllRelationsExpandMode(const CATUnicodeString& usExpandMode,
                                                   const CATListValCATBaseUnknown_var& PdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::CheckAllRelationsExpandMode");
  ExpandModeSession Session;
  HRESULT hr = ExpandModeSessionOf(usExpandMode, &Session);
  KDN_CHECK_HR(hr, "ExpandModeSessionOf");
  for (int i = 1; i <= PdmRelNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(PdmRelNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    const KDNIPdmRelNode_var spIPdmRelNode(PdmRelNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    hr = ExpandModeMayRecord(
        Session, spIPdmNode->GetPdmKey(),
        [&](CATUnicodeString* pusPdmClass) -> HRESULT {
          const KDNINode_var spINode(PdmRelNodes[i]);
          KDN_CHECK_VAR(spINode);
          return spINode->GetPdmClass(pusPdmClass);
        },
        [&](CATUnicodeString* pusRightKey) -> HRESULT {
          KDNIPdmObjNode_var spIPdmObjNodeOnNewRight;
          const HRESULT hrRight = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnNewRight);
          KDN_CHECK_HR(hrRight, "spIPdmRelNode->GetRightObject");
          const KDNIPdmNode_var spIPdmNodeOnNewRight(spIPdmObjNodeOnNewRight);
          KDN_CHECK_VAR(spIPdmNodeOnNewRight);
          *pusRightKey = spIPdmNodeOnNewRight->GetPdmKey();
          return S_OK;
        });
    KDN_CHECK_HR(hr, "ExpandModeMayRecord");
    hr = ExpandModeEnsureKdnInfo(spIPdmNode);
    KDN_CHECK_HR(hr, "ExpandModeEnsureKdnInfo");
    hr = spIPdmNode->SetKdnInfoAttr(kExpandModeEntry, Session.usMode);
    KDN_CHECK_HR(hr, "spIPdmNode->SetKdnInfoAttr");
  }
  KDN_RETURN_OK;
}
