// The synchronise-part request of a part's state and the reading of the
// server's reply into it.
//
// Every value goes into the request escaped exactly once; the node elements
// and the dialog XML the dialogs built are appended as they come.
//
// A reply is read whole before anything of it reaches CATIA: the status
// first, then every section into the state's records; only when all of it
// was read and the transaction succeeded do the nodes carry out what the
// reply changes in CATIA (ApplyReplyToCatia). Until the end of the reading
// the state's status is FAILED, so a reply that cannot be read never leaves
// the status of an earlier one behind.

#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCatiaProperties.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncRequestKeys.h"
#include "KDNSyncRequestText.h"
#include "KDNSyncReplySection.h"
#include "KDNSynchronizePartState.h"
#include "KDNXmlUtil.h"

namespace {

// Nothing is escaped here, so the callers pass only tag and attribute names; values go through
// KDNSyncRequestText instead. With "</", "partNumber" and ">" it appends "</partNumber>".
void AppendTag(CATUnicodeString& ioXml, const char* pcOpen, const CATUnicodeString& usName, const char* pcClose)
{
  ioXml += pcOpen;
  ioXml += usName;
  ioXml += pcClose;
}

// The element usTag holding the value, escaped.
HRESULT AppendTextElement(CATUnicodeString& ioXml, const char* pcTag, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  AppendTag(ioXml, "<", pcTag, ">");
  // The opening tag is already in ioXml when the escaping fails, so after an error the text is
  // incomplete and the caller has to drop it. The callers here do so by passing the failure on.
  KDN_CHECK_HR(KDNSyncRequestText::AppendEscaped(ioXml, usValue, 0), "KDNStringUtil::ConvertDisplayStringToXmlString");
  AppendTag(ioXml, "</", pcTag, ">");
  KDN_RETURN_OK;
}

// The value of an update parameter: usDefault when it is not set.
HRESULT ParameterOr(const char* pcName, const char* pcDefault, CATUnicodeString* pusValue)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  *pusValue = pcDefault;
  // An unset parameter is no error and yields the default entered above. One that is set but
  // cannot be read fails the request instead of falling back to the default.
  if (KDNGlobVarsUtil::UpdateParameterIsSet(pcName))
    KDN_CHECK_HR(KDNGlobVarsUtil::GetUpdateParameter(pcName, pusValue), "KDNGlobVarsUtil::GetUpdateParameter");
  KDN_RETURN_OK;
}

// The CreateParts field when the schema lets the user choose the part
// class type: a CATProduct in the current window, or a part the registry
// holds an additional part type for, creates parts; otherwise the update
// parameter decides (it must be set then).
HRESULT CreatePartsForPartClassType(const CATUnicodeString& usPartNumber, CATUnicodeString* pusCreateParts)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  CATFrmWindow* pFrmWindow = NULL;
  // Having no current window is a normal case here: the error is forgotten, both checks below are
  // skipped and the update parameter decides alone.
  const HRESULT hrWindow = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  if (FAILED(hrWindow)) {
    KDNErrorUtil::ForgetError(hrWindow);
    pFrmWindow = NULL;
  }
  if (pFrmWindow) {
    CATUnicodeString usRootFileName, usRootFileType;
    const HRESULT hrRoot = KDNFileUtil::GetRootDocFileName(pFrmWindow, &usRootFileName, &usRootFileType);
    // An unreadable root document counts as one that is not a CATProduct, so the additional part
    // type of the part number still gets its turn.
    if (FAILED(hrRoot)) {
      KDN_CHECK_HR_TRACE(hrRoot, "KDNFileUtil::GetRootDocFileName");
      KDNErrorUtil::ForgetError(hrRoot);
      usRootFileType = "";
    }
    if (usRootFileType == "CATProduct") {
      *pusCreateParts = "true";
      KDN_RETURN_OK;
    }
    CATUnicodeString usAdditionalPartType;
    // A part without a number has nothing to look up and goes straight on to the update parameter,
    // just like a part whose lookup fails or returns an empty type.
    if (usPartNumber != "") {
      const HRESULT hrType =
          g_KDNLoadManager.GetPsnNodeRefAttr(usPartNumber, "AdditionalPdmPartTypeForNonBom", &usAdditionalPartType, 1);
      if (FAILED(hrType)) {
        KDNErrorUtil::ForgetError(hrType);
        usAdditionalPartType = "";
      }
    }
    if (usAdditionalPartType != "") {
      *pusCreateParts = "true";
      KDN_RETURN_OK;
    }
  }
  // Unlike ParameterOr there is no default: with SelectPartClassType on and neither check above
  // met, a CreateParts parameter that cannot be read fails the whole request.
  KDN_CHECK_HR(KDNGlobVarsUtil::GetUpdateParameter("CreateParts", pusCreateParts),
               "KDNGlobVarsUtil::GetUpdateParameter");
  KDN_RETURN_OK;
}

// "Versioning|CreateParts|BOM mode|Reconnect".
HRESULT BuildInformationString(const CATUnicodeString& usPartNumber, unsigned char bUseBomPartStructure,
                               CATUnicodeString* pusInformation)
{
  // The four fields are positional, so a new one must not shift the others. With flexible item
  // info on, CreateParts and Reconnect unset, no part class type selection and BOM mode on, the
  // result is "check|false|true|false".
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  CATUnicodeString usVersioning;
  KDN_CHECK_HR(ParameterOr("Versioning", "false", &usVersioning), "ParameterOr");
  // This overrides whatever the update parameter said, "true" as well as "false". The parameter is
  // read beforehand all the same, so a failure to read it still ends the request.
  if (KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn()) usVersioning = "check";

  CATUnicodeString usCreateParts("false");
  if (KDNSchemaUtil::SelectPartClassType()) {
    KDN_CHECK_HR(CreatePartsForPartClassType(usPartNumber, &usCreateParts), "CreatePartsForPartClassType");
  } else {
    KDN_CHECK_HR(ParameterOr("CreateParts", "false", &usCreateParts), "ParameterOr");
  }

  CATUnicodeString usReconnect;
  KDN_CHECK_HR(ParameterOr("Reconnect", "false", &usReconnect), "ParameterOr");

  *pusInformation = usVersioning;
  *pusInformation += "|";
  *pusInformation += usCreateParts;
  *pusInformation += "|";
  *pusInformation += bUseBomPartStructure ? "true" : "false";
  *pusInformation += "|";
  *pusInformation += usReconnect;
  KDN_RETURN_OK;
}

// Enters one function attribute; a failure is traced and the attribute is
// missing.
void EnterFunctionAttribute(const char* pcName, const CATUnicodeString& usValue,
                            CATHashTabKDNHashTableStringValue* pTable)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  // The HRESULT is traced and then forgotten, because the function returns nothing: the request
  // goes out without this one attribute rather than not at all.
  const HRESULT hr = KDNHtUtil::SetValue(pcName, usValue, pTable, 1);
  KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
  KDNErrorUtil::ForgetError(hr);
}

// The attributes of the "function" element that the update context and the
// schema give the request.
// The update-context attribute usName; FALSE when the context does not
// carry it.
bool ContextAttribute(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const char* pcName, CATUnicodeString* pusValue)
{
  // The output is emptied on failure, so the caller can tell an attribute that is missing (false)
  // from one that is carried but empty (true with ""). FillFunctionAttributes relies on that
  // difference.
  const HRESULT hr = spIPdmUpdCtx->GetAttr(pcName, pusValue);
  if (SUCCEEDED(hr)) return true;
  KDNErrorUtil::ForgetError(hr);
  *pusValue = "";
  return false;
}

// Each of the three attributes has its own rule for being absent, so a failed lookup does not stop
// the request. The entries made here belong to the table of WriteXml, which empties it once the
// request is opened.
void FillFunctionAttributes(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATHashTabKDNHashTableStringValue* pTable)
{
  CATUnicodeString usMoveRelsToCurrent;
  // The default "true" applies only when the context lacks the attribute. A value that is carried
  // goes into the request unchanged, even when it is "false" or empty.
  if (!ContextAttribute(spIPdmUpdCtx, "MoveRelsToCurrent", &usMoveRelsToCurrent)) usMoveRelsToCurrent = "true";
  EnterFunctionAttribute("MoveRelsToCurrent", usMoveRelsToCurrent, pTable);

  CATUnicodeString usCheckPostProcUpdate;
  // The value is read under one name and sent under another. An empty value is treated like a
  // missing one, so the attribute is then left out altogether.
  if (ContextAttribute(spIPdmUpdCtx, "PostProcUpdateInfoFromUpdDlg", &usCheckPostProcUpdate) &&
      usCheckPostProcUpdate != "")
    EnterFunctionAttribute("CheckPostProcUpdate", usCheckPostProcUpdate, pTable);

  CATUnicodeString usCheckPrevGen;
  // Only the exact text "true" enters the attribute. A setting of "false" is not sent as "false";
  // the attribute is simply absent.
  if (KDNSchemaUtil::SettingExists("CheckPrevGenFileDataAtUpdate", &usCheckPrevGen) && usCheckPrevGen == "true")
    EnterFunctionAttribute("CheckPrevGenFileDataAtUpdate", "true", pTable);
}

// The session's custom CATIA environment: names and values, each list
// joined into one text and escaped.
HRESULT AppendCustomEnvironment(CATUnicodeString& ioXml)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  unsigned char bUseCustomEnvironment = FALSE;
  CATListValCATUnicodeString ListOfCustomAttrName, ListOfCustomAttrValue;
  KDN_CHECK_HR(KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &ListOfCustomAttrName,
                                                       &ListOfCustomAttrValue, NULL, NULL, CatiaEnvironmentModeDefault),
               "KDNPdmSessionUtil::UseCustomEnvironment");
  // Names and values are matched by position, so lists of different length cannot be sent. The
  // check comes before the switch is looked at and therefore holds even when no custom environment
  // is in use.
  KDN_CHECK_ASSERT(ListOfCustomAttrName.Size() == ListOfCustomAttrValue.Size());
  if (!bUseCustomEnvironment) KDN_RETURN_OK;
  CATUnicodeString usNames, usValues;
  // The two lists are joined separately but in the same order, which is what keeps the nth name
  // with the nth value. Escaping follows only after the joining, in AppendTextElement.
  KDN_CHECK_HR(KDNStringUtil::ConvertKdnInfoStringList(ListOfCustomAttrName, &usNames),
               "KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_HR(KDNStringUtil::ConvertKdnInfoStringList(ListOfCustomAttrValue, &usValues),
               "KDNStringUtil::ConvertKdnInfoStringList");
  KDN_CHECK_HR(AppendTextElement(ioXml, "kdnCustomAttributeNames", usNames), "AppendTextElement");
  KDN_CHECK_HR(AppendTextElement(ioXml, "kdnCustomAttributeValues", usValues), "AppendTextElement");
  KDN_RETURN_OK;
}

// The create-from-template key goes with one request only.
HRESULT AppendFromTemplate(CATUnicodeString& ioXml)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  CATUnicodeString usTemplateKey;
  // A key that cannot be read is treated like no key: the failure is traced and the request goes
  // on without the fromTemplate element.
  const HRESULT hrGet = KDNGlobVarsUtil::GetCreateFromTemplate(&usTemplateKey);
  if (FAILED(hrGet)) {
    KDN_CHECK_HR_TRACE(hrGet, "KDNGlobVarsUtil::GetCreateFromTemplate");
    KDNErrorUtil::ForgetError(hrGet);
    KDN_RETURN_OK;
  }
  if (usTemplateKey == "") KDN_RETURN_OK;
  KDN_CHECK_HR(AppendTextElement(ioXml, "fromTemplate", usTemplateKey), "AppendTextElement");
  // The key is cleared only after it stands in the text; clearing it first would lose it if
  // appending failed. A failure to clear is traced but does not stop the request.
  const HRESULT hrClear = KDNGlobVarsUtil::ClearCreateFromTemplateInfo();
  KDN_CHECK_HR_TRACE(hrClear, "KDNGlobVarsUtil::ClearCreateFromTemplateInfo");
  KDNErrorUtil::ForgetError(hrClear);
  KDN_RETURN_OK;
}

HRESULT AppendNodeElements(CATUnicodeString& ioXml, const CATListPtrKDNCatiaNodeForSync& Nodes)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  // CATIA lists count from 1, so the loop runs from 1 up to and including Size(). This holds for
  // the other list loops here too.
  for (int i = 1; i <= Nodes.Size(); i++) {
    const KDNCatiaNodeForSync* pNode = Nodes[i];
    // A null entry fails the whole request here, whereas the code that handles a reply skips null
    // entries.
    KDN_CHECK_ASSERT(pNode != NULL);
    KDN_CHECK_HR(pNode->ToXml(&ioXml), "pCatiaNodeForSync->ToXml");
  }
  KDN_RETURN_OK;
}

// <a name="usName" >value</a>, the value escaped.
HRESULT AppendBomChildAttribute(CATUnicodeString& ioXml, const char* pcName, const CATUnicodeString& usValue)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  // The attribute name is written as it stands, so it must not need escaping; the callers pass
  // fixed names such as "InstanceName". Only the value is escaped.
  AppendTag(ioXml, "<a name=\"", pcName, "\" >");
  KDN_CHECK_HR(KDNSyncRequestText::AppendEscaped(ioXml, usValue, 0), "KDNStringUtil::ConvertDisplayStringToXmlString");
  ioXml += "</a>";
  KDN_RETURN_OK;
}

// The user's dialog answer: pdmInfo and one "a" per attribute, escaped.
HRESULT AppendDialogFromUser(CATUnicodeString& ioXml, const CATUnicodeString& usPdmInfo,
                             const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  // The lists are walked with one index, so unequal lengths would read past the end of Values. The
  // check runs before anything is appended.
  KDN_CHECK_ASSERT(Names.Size() == Values.Size());
  ioXml += "<dialogFromUser pdmInfo=\"";
  KDN_CHECK_HR(KDNSyncRequestText::AppendEscaped(ioXml, usPdmInfo, 0), "KDNStringUtil::ConvertDisplayStringToXmlString");
  ioXml += "\"><d>";
  for (int i = 1; i <= Names.Size(); i++)
    KDN_CHECK_HR(KDNSyncRequestText::AppendProperty(ioXml, Names[i], Values[i], TRUE), "KDNSyncRequestText::AppendProperty");
  ioXml += "</d></dialogFromUser>";
  KDN_RETURN_OK;
}

}  // namespace

// One element per surplus instance deleted under the main product, written
// as a child whose structure relation is to be deleted.
HRESULT KDNSynchronizePartState::DeletedSurplusInstancesToXml(const CATIProduct_var& spIProductOnMain,
                                                              CATUnicodeString* pusXmlString)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& ioXml = *pusXmlString;
  // Building the handler from another one asks the product for the KDNIPsnNode interface. The
  // handler stays null when there is no main product or it lacks the interface, and then no
  // element is written and the result is still OK.
  KDNIPsnNode_var spIPsnNodeOnMain(spIProductOnMain);
  if (!spIPsnNodeOnMain) KDN_RETURN_OK;
  CATListValCATUnicodeString NamesOfDeletedSurplusInstances;
  KDN_CHECK_HR(spIPsnNodeOnMain->GetNamesOfDeletedSurplusInstances(&NamesOfDeletedSurplusInstances),
               "spIPsnNodeOnMain->GetNamesOfDeletedSurplusInstances");
  const CATUnicodeString usInstanceNameAttr = KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr();
  for (int i = 1; i <= NamesOfDeletedSurplusInstances.Size(); i++) {
    // Two property sets are written per deleted instance. The first describes the instance side
    // and carries "DELETED" in place of a real name and unit; the second, RelationNode, carries
    // the real instance name and so tells which relation is meant. For a deleted "Bolt.2" only the
    // pdmNode part contains "Bolt.2".
    KDNCatiaProperties InstanceInformation;
    KDN_CHECK_HR(InstanceInformation.AppendCatiaProperty(usInstanceNameAttr, "DELETED"), "AppendCatiaProperty");
    KDN_CHECK_HR(InstanceInformation.AppendCatiaProperty(KDNPdmSessionUtil::GetCatiaUnitKdnAttr(), "DELETED"),
                 "AppendCatiaProperty");
    KDNCatiaProperties RelationNode;
    KDN_CHECK_HR(RelationNode.AppendCatiaProperty(usInstanceNameAttr, NamesOfDeletedSurplusInstances[i]),
                 "AppendCatiaProperty");
    ioXml += "<surplusAuxPsnNodeForSync><psnInstanceInformation>";
    KDN_CHECK_HR(InstanceInformation.ToXml(&ioXml), "pCatiaProperties->ToXml");
    ioXml += "</psnInstanceInformation>";
    // The relation is named only by the property inside pdmNode; class and info are the fixed text
    // "-". ioXml and pusXmlString are the same string, so direct appends and the ToXml calls stay
    // in order.
    ioXml += "<structRelPdmNodeForSync pdmStatus=\"TO_BE_DELETED\" pdmClass=\"-\" pdmInfo=\"-\"><pdmNode>";
    KDN_CHECK_HR(RelationNode.ToXml(&ioXml), "pCatiaProperties->ToXml");
    ioXml += "</pdmNode></structRelPdmNodeForSync></surplusAuxPsnNodeForSync>";
  }
  KDN_RETURN_OK;
}

// One record per BOM child of the main product: its structure relation
// when PDM has one, else a bare "r".
HRESULT KDNSynchronizePartState::BomChildrenToXml(const CATIProduct_var& spIProductOnMain, CATUnicodeString* pusXmlString)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& ioXml = *pusXmlString;
  KDNIPsnNode_var spIPsnNodeOnMain(spIProductOnMain);
  if (!spIPsnNodeOnMain) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var BomChildren;
  // The children are fetched here directly from the main product and not from the node lists of
  // the state, so this section does not depend on what those lists hold.
  KDN_CHECK_HR(spIPsnNodeOnMain->GetDirectChildren(&BomChildren, TRUE, TRUE, KDN_BOM_TYPE_BOM, FALSE, FALSE, TRUE,
                                                   static_cast<KDNContextProcess>(0)),
               "spIPsnNodeOnMain->GetDirectChildren");
  for (int i = 1; i <= BomChildren.Size(); i++) {
    CATIProduct_var spProductOnChild(BomChildren[i]);
    // A child that is not a product ends the request with an error, while a missing relation or
    // part number further down is tolerated.
    KDN_CHECK_VAR(spProductOnChild);
    CATUnicodeString usChildPartNumber = spProductOnChild->GetPartNumber();
    CATUnicodeString usParentPartNumber, usInstanceName;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetInstanceAttributes(spProductOnChild, &usParentPartNumber, &usInstanceName, NULL,
                                                       NULL),
                 "KDNPsnTreeUtil::GetInstanceAttributes");
    KDNIPdmRelNode_var spIPdmRelNode;
    // An instance that PDM does not know yet has no relation, so a failed lookup is not an error.
    // The handler is set back to null to make sure that the bare "r" is written below.
    HRESULT hrLookUp = KDNPsnTreeUtil::GetPdmRelationForInstance(spProductOnChild, &spIPdmRelNode);
    if (FAILED(hrLookUp)) {
      KDNErrorUtil::ForgetError(hrLookUp);
      spIPdmRelNode = NULL_var;
    }
    // The reference is asked only when it is needed: with a relation, or with a part number
    // already at hand, the extra lookup is skipped. If it fails too, the child goes out without a
    // Right_PartNumber.
    if (!spIPdmRelNode && usChildPartNumber == "") {
      CATIProduct_var spIProductOnReference;
      hrLookUp = KDNPsnTreeUtil::GetReferencePsnNode(spProductOnChild, &spIProductOnReference, TRUE, FALSE, FALSE);
      if (FAILED(hrLookUp)) {
        KDNErrorUtil::ForgetError(hrLookUp);
      } else if (!!spIProductOnReference) {
        usChildPartNumber = spIProductOnReference->GetPartNumber();
      }
    }
    // The attributes are collected apart from ioXml because they end up in one of two places:
    // inside the bare "r", or handed to the relation node, which writes them into its own element.
    CATUnicodeString usAttributes;
    KDN_CHECK_HR(AppendBomChildAttribute(usAttributes, "InstanceName", usInstanceName), "AppendBomChildAttribute");
    KDN_CHECK_HR(AppendBomChildAttribute(usAttributes, "Left_PartNumber", usParentPartNumber),
                 "AppendBomChildAttribute");
    if (usChildPartNumber != "")
      KDN_CHECK_HR(AppendBomChildAttribute(usAttributes, "Right_PartNumber", usChildPartNumber),
                   "AppendBomChildAttribute");
    // Instance "Screw.1" of part B200 under A100, without a relation, gives an "r" with three "a"
    // children: InstanceName Screw.1, Left_PartNumber A100 and Right_PartNumber B200. hrLookUp
    // holds the result of whichever lookup ran last.
    if (FAILED(hrLookUp) || !spIPdmRelNode) {
      ioXml += "<r>";
      ioXml += usAttributes;
      ioXml += "</r>";
    } else {
      KDN_CHECK_HR(spIPdmRelNode->ToXml(&ioXml, usAttributes, "", FALSE, FALSE, TRUE), "spIPdmRelNode->ToXml");
    }
  }
  KDN_RETURN_OK;
}

// Wraps WriteXml, which does the writing, with the bookkeeping of the keys. The method is const
// towards the nodes, yet a whole request replaces m_pWrittenRequestKeys; a fragment, written
// without opening and closing, leaves the keys of the last whole request untouched.
HRESULT KDNSynchronizePartState::ToXml(CATUnicodeString* pusXmlString, unsigned char bOpenAndCloseRequest,
                                       unsigned char bAddBomChildren) const
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  if (!bOpenAndCloseRequest) return WriteXml(pusXmlString, bOpenAndCloseRequest, bAddBomChildren);
  // A whole request: the keys it names are noted as it is written.
  m_pWrittenRequestKeys.reset();
  // The new keys are kept in a local pointer until the request is complete. As the member was
  // reset before, a failed writing leaves it empty instead of holding the keys of an earlier or a
  // half-written request.
  const std::shared_ptr<KDNSyncRequestKeys> pKeys = std::make_shared<KDNSyncRequestKeys>();
  HRESULT hr = S_OK;
  {
    // The inner block ends the Scope object before Seal gets the finished text, so noting is
    // confined to the run of WriteXml.
    const KDNSyncRequestKeys::Scope Noting(*pKeys);
    hr = WriteXml(pusXmlString, bOpenAndCloseRequest, bAddBomChildren);
  }
  if (FAILED(hr)) return hr;
  pKeys->Seal(*pusXmlString);
  m_pWrittenRequestKeys = pKeys;
  KDN_RETURN_OK;
}

// Writes the sections in a fixed order into one string, which it empties first, so earlier content
// of the caller's string is lost. usXml and pusXmlString are the same text under two names. A
// failing step returns at once and leaves the text incomplete.
HRESULT KDNSynchronizePartState::WriteXml(CATUnicodeString* pusXmlString, unsigned char bOpenAndCloseRequest,
                                          unsigned char bAddBomChildren) const
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  CATUnicodeString& usXml = *pusXmlString;
  usXml = "";

  CATUnicodeString usInformation;
  // The information string is built, and can fail, even for a fragment, although only the opening
  // of a whole request uses it.
  KDN_CHECK_HR(BuildInformationString(m_usPartNumber, m_bUseBomPartStructure, &usInformation),
               "BuildInformationString");
  KDN_TRACE("information '", usInformation, "'");

  if (bOpenAndCloseRequest) {
    // The update context is needed only for the function attributes, so a state without one can
    // still write a fragment but not a whole request.
    KDN_CHECK_VAR(m_spIPdmUpdCtx);
    CATHashTabKDNHashTableStringValue FunctionAttributes(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                         10);
    FillFunctionAttributes(m_spIPdmUpdCtx, &FunctionAttributes);
    const HRESULT hrOpen =
        KDNXmlUtil::OpenXmlRequest("synchronizePart", pusXmlString, usInformation, &FunctionAttributes);
    // The table is emptied before hrOpen is checked; the other order would skip the cleanup
    // whenever opening the request fails.
    KDNHashTableUtil::RemoveAll(&FunctionAttributes, TRUE);
    KDN_CHECK_HR(hrOpen, "KDNXmlUtil::OpenXmlRequest");
  }

  const CATUnicodeString usAutonameRule = KDNPdmSessionUtil::GetCurrentAutonameRule();
  if (usAutonameRule != "") KDN_CHECK_HR(AppendTextElement(usXml, "kdnAutonameRule", usAutonameRule), "AppendTextElement");
  KDN_CHECK_HR(AppendCustomEnvironment(usXml), "AppendCustomEnvironment");
  KDN_CHECK_HR(AppendTextElement(usXml, "partNumber", m_usPartNumber), "AppendTextElement");
  KDN_CHECK_HR(AppendFromTemplate(usXml), "AppendFromTemplate");

  KDN_CHECK_HR(m_MainPsnNodeForSync.ToXml(pusXmlString), "m_MainPsnNodeForSync.ToXml");

  usXml += "<auxPsnNodesForSync>";
  KDN_CHECK_HR(AppendNodeElements(usXml, m_AuxPsnNodesForSync), "AppendNodeElements");
  // The product is taken once from the main node and serves both the deleted surplus instances and
  // the BOM children. It may be null, in which case both add nothing.
  const CATIProduct_var spIProductOnMain = m_MainPsnNodeForSync.GetPsnNode();
  // The deleted instances have no node left in m_AuxPsnNodesForSync, so they are added after the
  // existing ones, still inside the same section element.
  KDN_CHECK_HR(DeletedSurplusInstancesToXml(spIProductOnMain, pusXmlString), "DeletedSurplusInstancesToXml");
  usXml += "</auxPsnNodesForSync><auxDrwNodesForSync>";
  KDN_CHECK_HR(AppendNodeElements(usXml, m_AuxDrwNodesForSync), "AppendNodeElements");
  usXml += "</auxDrwNodesForSync><auxCatalogNodesForSync>";
  KDN_CHECK_HR(AppendNodeElements(usXml, m_AuxCatalogNodesForSync), "AppendNodeElements");
  usXml += "</auxCatalogNodesForSync><auxCATProcessNodesForSync>";
  KDN_CHECK_HR(AppendNodeElements(usXml, m_AuxCATProcessNodesForSync), "AppendNodeElements");
  usXml += "</auxCATProcessNodesForSync><bomChildPsnNodesForSync>";
  // The section element itself is written in either case; without the flag it is just empty, like
  // the sections of empty node lists.
  if (bAddBomChildren) KDN_CHECK_HR(BomChildrenToXml(spIProductOnMain, pusXmlString), "BomChildrenToXml");
  usXml += "</bomChildPsnNodesForSync>";

  // The tag name comes from the session and not from a constant. ReadReplySections asks the same
  // function for it, so request and reply agree on the name as long as both keep doing so.
  const CATUnicodeString usRefFileNodesTag = KDNPdmSessionUtil::GetRefFileNodesTag();
  AppendTag(usXml, "<", usRefFileNodesTag, ">");
  for (int i = 1; i <= m_RefCatiaFileNodesForSync.Size(); i++)
    KDN_CHECK_HR(m_RefCatiaFileNodesForSync[i].ToXml(pusXmlString), "m_RefCatiaFileNodesForSync[i].ToXml");
  AppendTag(usXml, "</", usRefFileNodesTag, ">");

  // Either part of the answer is enough. With a pdmInfo but no attributes, the element is written
  // with an empty "d"; with neither, it is left out entirely.
  if (m_DialogFromUserAttrNames.Size() > 0 || m_usDialogFromUserPdmInfo != "")
    KDN_CHECK_HR(AppendDialogFromUser(usXml, m_usDialogFromUserPdmInfo, m_DialogFromUserAttrNames,
                                      m_DialogFromUserAttrValues),
                 "AppendDialogFromUser");

  if (bOpenAndCloseRequest) KDN_CHECK_HR(KDNXmlUtil::CloseXmlRequest(pusXmlString), "KDNXmlUtil::CloseXmlRequest");
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::WriteXmlToExMap() const
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::WriteXmlToExMap");
  CATUnicodeString usXml;
  // This is a whole request without the BOM children, so bomChildPsnNodesForSync is empty in the
  // file. Going through ToXml, it also replaces the noted request keys.
  KDN_CHECK_HR(ToXml(&usXml, TRUE, FALSE), "ToXml");
  // The request declares UTF-8, and so it is written.
  KDN_CHECK_HR(KDNFileUtil::WriteToExMap(usXml, "_SynchronizePartState.xml", TRUE), "KDNFileUtil::WriteToExMap");
  KDN_RETURN_OK;
}

// Sections of a reply are optional: a null handler means there is nothing to read, and the callers
// then skip the section. Any failure of the lookup is taken as absence too, so it does not reach
// the caller as an error.
CATIDOMElement_var KDNSyncReplySection(const CATIDOMDocument_var& spIDOMDocument, const CATUnicodeString& usTag)
{
  CATIDOMElement_var spIDOMElement;
  const HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMDocument, usTag, &spIDOMElement, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return NULL_var;
  }
  return spIDOMElement;
}

namespace {

void ForgetRepliesToCatia(const CATListPtrKDNCatiaNodeForSync& Nodes)
{
  for (int i = 1; i <= Nodes.Size(); i++)
    if (Nodes[i]) Nodes[i]->ForgetReplyToCatia();
}

}  // namespace

// An OK result says that the reply was read and handled, not that the transaction succeeded; for
// that the caller has to look at the transaction status. A reply with another status is still read
// into the records, but its changes are not applied in CATIA.
HRESULT KDNSynchronizePartState::UpdateStructureFromXml(const CATIDOMDocument_var& spIDOMDocument)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::UpdateStructureFromXml");
  SetTransactionStatus(KDN_TRANSACTION_STATUS_FAILED);
  CATListPtrKDNCatiaNodeForSync AllCatiaNodesForSync;
  // The pointers are collected once and used again after the sections are read, so the reading
  // must not free a node that this list points to.
  KDN_CHECK_HR(GetAllCatiaNodesForSyncPtrs(&AllCatiaNodesForSync), "GetAllCatiaNodesForSyncPtrs");
  // Whatever an earlier reply left noted in the nodes is dropped before the document is even
  // checked; otherwise old changes could be carried out along with the new ones. A null document
  // therefore also leaves the nodes without pending changes.
  ForgetRepliesToCatia(AllCatiaNodesForSync);
  // The reply changes PDM: the design tables are classified anew.
  ForgetDesignTableChanges();
  KDN_CHECK_VAR(spIDOMDocument);

  // The status is held in a local variable while the reading goes on, and the member gets it only
  // in the last step. An early return in between thus leaves FAILED in place.
  KDNTransactionStatus ReplyStatus = KDN_TRANSACTION_STATUS_INVALID;
  KDN_CHECK_HR(GetTransactionStatusFromXml(spIDOMDocument, &ReplyStatus), "GetTransactionStatusFromXml");

  HRESULT hrRead = ReadReplySections(spIDOMDocument);
  // The file records are checked across all nodes after the reading and before the first change in
  // CATIA, the last point at which the reply can be rejected as a whole.
  if (SUCCEEDED(hrRead)) hrRead = CheckReplyFileRecords(AllCatiaNodesForSync);
  if (FAILED(hrRead)) {
    // Only the changes noted in the nodes are dropped. Fields of the state that were already read,
    // such as the file to upload, keep their new values, so they count only together with the
    // status.
    ForgetRepliesToCatia(AllCatiaNodesForSync);
    return hrRead;
  }

  if (ReplyStatus == KDN_TRANSACTION_STATUS_SUCCEEDED) {
    // The main node comes first: the part number PDM gave the part, which
    // the file to upload follows.
    for (int i = 1; i <= AllCatiaNodesForSync.Size(); i++) {
      KDNCatiaNodeForSync* pNode = AllCatiaNodesForSync[i];
      if (!pNode) continue;
      const HRESULT hrApply = pNode->ApplyReplyToCatia(&m_usCatiaFileToUpload);
      if (FAILED(hrApply)) {
        // Nothing is rolled back here: if the third of five nodes fails, the first two are already
        // changed in CATIA and the last two stay as they are. The pending changes are forgotten so
        // that they cannot be applied later, and the status remains FAILED.
        ForgetRepliesToCatia(AllCatiaNodesForSync);
        KDN_CHECK_HR(hrApply, "pCatiaNodeForSync->ApplyReplyToCatia");
      }
    }
  }
  // The changes are dropped after success as well, so each is carried out at most once. For a
  // reply whose transaction did not succeed, this is where they are discarded unapplied.
  ForgetRepliesToCatia(AllCatiaNodesForSync);

  KDN_CHECK_HR(MarkAuxPsnReferencesAsAuxFiles(), "MarkAuxPsnReferencesAsAuxFiles");
  SetTransactionStatus(ReplyStatus);
  KDN_RETURN_OK;
}

// Each row joins a section tag, the tag of its items and the member list that receives them, so
// one loop can read the four alike. WriteXml writes these section tags itself; a further kind of
// node needs a row here, a larger array size and its counterpart there.
const KDNSynchronizePartState::ChildReplySection KDNSynchronizePartState::s_ChildReplySections[4] = {
    {"auxPsnNodesForSync", "auxPsnNodeForSync", &KDNSynchronizePartState::m_AuxPsnNodesForSync},
    {"auxDrwNodesForSync", "auxDrwNodeForSync", &KDNSynchronizePartState::m_AuxDrwNodesForSync},
    {"auxCatalogNodesForSync", "auxCatalogNodeForSync", &KDNSynchronizePartState::m_AuxCatalogNodesForSync},
    {"auxCATProcessNodesForSync", "auxCATProcessNodeForSync", &KDNSynchronizePartState::m_AuxCATProcessNodesForSync},
};

HRESULT KDNSynchronizePartState::ReadReplySections(const CATIDOMDocument_var& spIDOMDocument)
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::UpdateStructureFromXml");
  // Emptied first, so a reply without this section does not leave the file of the previous reply
  // to be uploaded.
  m_usCatiaFileToUpload = "";
  const CATIDOMElement_var spIDOMElementOnFileToUpload = KDNSyncReplySection(spIDOMDocument, "catiaFileToUpload");
  if (!!spIDOMElementOnFileToUpload)
    KDN_CHECK_HR(KDNXmlUtil::GetCharData(spIDOMElementOnFileToUpload, &m_usCatiaFileToUpload, TRUE),
                 "KDNXmlUtil::GetCharData");

  // The main node notes the part number PDM gives the part, which the file
  // to upload follows once the reply is carried out.
  const CATIDOMElement_var spIDOMElementOnMain = KDNSyncReplySection(spIDOMDocument, "mainPsnNodeForSync");
  if (!!spIDOMElementOnMain)
    KDN_CHECK_HR(m_MainPsnNodeForSync.UpdateFromXml(spIDOMElementOnMain),
                 "m_MainPsnNodeForSync.UpdateFromXml");

  // Taken once after the main node was read, so the four child sections are read with the same BOM
  // mode.
  const CATBoolean bUseBomPartStructure = UseBomPartStructure();
  for (const ChildReplySection& Section : s_ChildReplySections) {
    const CATIDOMElement_var spIDOMElementOnSection = KDNSyncReplySection(spIDOMDocument, Section.pcSectionTag);
    if (!spIDOMElementOnSection) continue;
    KDN_CHECK_HR(GetChildNodeInfoFromXml(spIDOMElementOnSection, Section.pcItemTag, bUseBomPartStructure,
                                         &(this->*Section.pNodes)),
                 "GetChildNodeInfoFromXml");
  }

  // The referenced files are read apart from the table because their list holds objects, not node
  // pointers, and has its own reading method.
  const CATIDOMElement_var spIDOMElementOnRefFiles =
      KDNSyncReplySection(spIDOMDocument, KDNPdmSessionUtil::GetRefFileNodesTag());
  if (!!spIDOMElementOnRefFiles)
    KDN_CHECK_HR(GetRefCatiaFileNodeInfoFromXml(spIDOMElementOnRefFiles, &m_RefCatiaFileNodesForSync),
                 "GetRefCatiaFileNodeInfoFromXml");

  const CATIDOMElement_var spIDOMElementOnDialogToUser = KDNSyncReplySection(spIDOMDocument, "dialogToUser");
  // The flag follows each reply that is read this far, but without the section the class and the
  // default lists keep their earlier contents. Code that uses them has to test m_bDialogToUser
  // first.
  m_bDialogToUser = !!spIDOMElementOnDialogToUser ? TRUE : FALSE;
  if (m_bDialogToUser)
    KDN_CHECK_HR(GetDialogToUserInfoFromXml(spIDOMElementOnDialogToUser, &m_usClassNeedingCreateDialog,
                                            &m_DialogDefaultFromPdmAttrNames, &m_DialogDefaultFromPdmAttrValues),
                 "GetDialogToUserInfoFromXml");
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::MarkAuxPsnReferencesAsAuxFiles()
{
  KDN_DEBUG_SCOPE("KDNSynchronizePartState::UpdateStructureFromXml");
  // Two different answers are asked for here: the session must use the BOM part structure and
  // non-BOM 3D documents, while this state's own UseBomPartStructure must be off. In every other
  // combination nothing is marked.
  if (!KDNPdmSessionUtil::UseBomPartStructure() || !KDNPdmSessionUtil::UseNonBom3DCadDocs() || UseBomPartStructure())
    KDN_RETURN_OK;
  // With neither create dialogs during the update nor an autoname rule, the references are left as
  // they are.
  if (!KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate() && KDNPdmSessionUtil::GetCurrentAutonameRule() == "")
    KDN_RETURN_OK;
  for (int i = 1; i <= m_AuxPsnNodesForSync.Size(); i++) {
    const KDNCatiaNodeForSync* pNode = m_AuxPsnNodesForSync[i];
    if (!pNode) continue;
    const CATIProduct_var spIProduct = pNode->GetPsnNode();
    if (!spIProduct) continue;
    // TRUE is the starting value for a reference whose flag cannot be read. One that is reported
    // as FALSE is skipped below and keeps its flag.
    unsigned char bIsAuxFile = TRUE;
    const HRESULT hrGet = g_KDNLoadManager.GetPsnReferenceIsAuxFile(spIProduct, &bIsAuxFile, NULL, FALSE);
    if (FAILED(hrGet)) {
      KDN_TRACE("no aux-file flag of the reference of child ", i);
      KDNErrorUtil::ForgetError(hrGet);
    }
    if (!bIsAuxFile) continue;
    const HRESULT hrSet = g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProduct, TRUE, "", FALSE);
    // A failure to set the flag is only traced, so one child does not keep the others from being
    // marked, nor the status of the reply from being set afterwards.
    KDN_CHECK_HR_TRACE(hrSet, "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
    KDNErrorUtil::ForgetError(hrSet);
  }
  KDN_RETURN_OK;
}
