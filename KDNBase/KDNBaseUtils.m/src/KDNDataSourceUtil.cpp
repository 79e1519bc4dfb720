// The values of a dialog data source for the schema-driven forms, with the
// run-time values of value lists.

#include "KDNDataSourceUtil.h"

#include <cmath>

#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCommUtil.h"
#include "KDNDataSourceContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaNode.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

namespace {

// Fills a container with the names and display names a dialog field can offer, taken from a schema
// data source. The entry point finds the source on the form attribute or by name in the current
// schema, then fills the container by the type of that source. For value lists, entries worked out
// at run time from a keyword come first and the stored schema values follow, less the inactive
// ones. The helpers append to two lists owned by the caller, where the same position in both
// describes one entry. Some run-time entries depend on process-wide state or a server reply, so
// one source can give different lists.
const char* const kDataSourceUserMessages = "KDNUserMessages";

// The catalogue text of the schema's display key, else the fallback: the
// fallback for an empty key and for a key without text.
CATUnicodeString DataSourceDisplayText(const CATUnicodeString& usKey, const CATUnicodeString& usFallback) {
  // An empty key returns before the catalogue is asked, so a schema value without a display key
  // shows its plain name.
  if (usKey == "") return usFallback;
  const CATUnicodeString usText = KDNSchemaUtil::GetCurrentSchemaNlsString(usKey, FALSE);
  return usText == "" ? usFallback : usText;
}

// Appends one text as both name and display name. Both lists must grow together, because an entry
// is identified by its position in them.
void DataSourceAppendBoth(const CATUnicodeString& usText, CATListValCATUnicodeString* pNames,
                          CATListValCATUnicodeString* pDisplayNames) {
  pNames->Append(usText);
  pDisplayNames->Append(usText);
}

// Drops the container on every road that does not hand it out.
class DataSourceContainerHolder {
 public:
  // The holder starts out owning the new container, so a return in the middle of filling it needs
  // no clean-up code of its own.
  DataSourceContainerHolder() : m_pContainer(new KDNDataSourceContainer()) {}
  ~DataSourceContainerHolder() {
    // The pointer is NULL after HandOver, and then the receiver owns the container and this
    // destructor must not release it.
    if (m_pContainer) m_pContainer->Release();
  }
  // A copied holder would release the same container a second time, so copying and assigning are
  // ruled out.
  DataSourceContainerHolder(const DataSourceContainerHolder&) = delete;
  DataSourceContainerHolder& operator=(const DataSourceContainerHolder&) = delete;
  KDNDataSourceContainer* operator->() const { return m_pContainer; }
  // Passes ownership to the caller. Clearing the member first is what keeps the destructor from
  // releasing a container that is already in other hands.
  KDNDataSourceContainer* HandOver() {
    KDNDataSourceContainer* pContainer = m_pContainer;
    m_pContainer = NULL;
    return pContainer;
  }

 private:
  KDNDataSourceContainer* m_pContainer;
};

}  // namespace

// Looks up the data source, then takes one branch by its type. The caller owns the container it
// receives through ppDataSourceContainer; both output pointers may be NULL. The pointer is written
// at the very end, so a return before that leaves the caller's variable untouched.
HRESULT KDNDataSourceUtil::GetDataSourceInformation(
    const CATUnicodeString& usDataSourceName, KDNDataSourceContainer** ppDataSourceContainer,
    const CATUnicodeString& usAttributeName, CATUnicodeString* pusAdditionalValues, unsigned char bSortSessionParts,
    const KDNSchemaNode* pSchemaNode, const KDNSchemaFormAttr* pFormAttr, const KDNSchemaForm* pForm,
    const KDNIPdmUpdCtx_var& spIPdmUpdCtx, unsigned char bOfferNoPartInBomMode) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::GetDataSourceInformation");
  KDN_CHECK_ASSERT(usDataSourceName != "");
  DataSourceContainerHolder Container;

  KDNSchemaDataSource* pDataSource = NULL;
  // A data source attached to the form attribute wins over the schema lookup. The name is then not
  // used to find it, although it still has to be non-empty for the assertion above.
  if (pFormAttr && pFormAttr->GetDataSourcePtr()) {
    pDataSource = pFormAttr->GetDataSourcePtr();
    KDN_TRACE_LINE("KDNDataSourceUtil::GetDataSourceInformation -> found data source in form attribute");
  } else {
    // Without a source on the attribute, the name is looked up in the current schema, and a name
    // that leads to no data source ends in the assertion below.
    KDNSchema* pSchema = NULL;
    HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
    KDN_CHECK_HR(hr, "KDNSchemaUtil::GetCurrentSchemaPtr");
    KDN_CHECK_ASSERT(pSchema != NULL);
    hr = pSchema->GetDataSourcePtr(usDataSourceName, &pDataSource);
    KDN_CHECK_HR(hr, "pSchema->GetDataSourcePtr");
    KDN_CHECK_ASSERT(pDataSource != NULL);
  }
  // The keyword string is reported whatever the type is, though in this method only the value list
  // branch acts on it.
  if (pusAdditionalValues) *pusAdditionalValues = pDataSource->GetAdditionalValuesString();

  const CATUnicodeString& usType = pDataSource->GetType();
  KDN_TRACE("data source '", pDataSource->GetName(), "' of type '", usType, "'");
  if (usType == "SingleValue" || usType == "PdmSessionAttrSingleValue") {
    KDNSchemaDataSourceValue* pValue = NULL;
    // Values are counted from 1, and a single value source uses just its first one; further values
    // are ignored.
    const HRESULT hr = pDataSource->GetValuePtr(1, &pValue);
    KDN_CHECK_HR_TRACE(hr, "pDataSource->GetValuePtr");
    // A missing first value is not an error here: the container is still marked as a single value
    // below, but without a text being set.
    if (SUCCEEDED(hr) && pValue) {
      Container->SetSingleValue(pValue->GetName());
      Container->SetSingleValueDisplay(DataSourceDisplayText(pValue->GetDisplayName(), pValue->GetName()));
    }
    Container->SetIsSingleValue(TRUE);
  } else if (usType == "ValueList" || usType == "PdmSessionAttrValueList") {
    CATListValCATUnicodeString Names, DisplayNames;
    // Run-time entries are added before the schema values, so they stand at the top of the list.
    // With the keyword "CurrentUser" and two active schema values, the user comes first and the
    // list has three entries.
    HRESULT hr = AddRunTimeValues(pDataSource->GetAdditionalValuesString(), usAttributeName, bSortSessionParts,
                                  pSchemaNode, spIPdmUpdCtx, bOfferNoPartInBomMode, &Names, &DisplayNames);
    KDN_CHECK_HR(hr, "AddRunTimeValues");
    const int Count = pDataSource->GetValuesCount();
    for (int j = 1; j <= Count; j++) {
      KDNSchemaDataSourceValue* pValue = NULL;
      hr = pDataSource->GetValuePtr(j, &pValue);
      KDN_CHECK_HR(hr, "pDataSource->GetValuePtr");
      KDN_CHECK_ASSERT(pValue != NULL);
      CATUnicodeString usName, usDisplayName, usValue, usDisplayValue;
      hr = pValue->GetNamesAndValues(&usName, &usDisplayName, &usValue, &usDisplayValue);
      KDN_CHECK_HR(hr, "pValue->GetNamesAndValues");
      // Starts as TRUE so that a failed check keeps the value: the failure is traced and the value
      // is still offered.
      unsigned char bAddValue = TRUE;
      hr = CheckAddValue(pValue, pForm, &bAddValue);
      if (FAILED(hr)) {
        KDN_TRACE("value '", usName, "'/'", usDisplayName, "' not checked");
        KDN_CHECK_HR_TRACE(hr, "CheckAddValue");
      }
      // Skipping before both Append calls keeps the two lists the same length.
      if (!bAddValue) continue;
      Names.Append(usName);
      // The display value is preferred, and the display name steps in when it is empty. The name
      // list gets the name in both cases, so the text shown can change without changing the name
      // behind it.
      DisplayNames.Append(usDisplayValue != "" ? usDisplayValue : usDisplayName);
    }
    // Only the login database field has this fallback, and only if neither run-time nor schema
    // values gave an entry. A list configured in the schema therefore takes precedence over the
    // one fetched through the communication component.
    if (usAttributeName == "LoginDatabase" && Names.Size() == 0) {
      KDNICommunicationServices_var spICommunicationServicesOnComm;
      hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
      KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
      CATListValCATUnicodeString DatabaseNames;
      hr = spICommunicationServicesOnComm->GetDatabaseNames(&DatabaseNames);
      KDN_CHECK_HR_TRACE(hr, "spICommunicationServicesOnComm->GetDatabaseNames");
      // If the names cannot be fetched, the failure is traced and the field gets an empty list
      // instead of failing the whole request.
      if (SUCCEEDED(hr)) {
        // Assigning replaces nothing of value, as both lists are empty at this point; the database
        // names serve as their own display texts.
        Names = DatabaseNames;
        DisplayNames = DatabaseNames;
      }
    }
    Container->SetValueSetNames(Names);
    Container->SetValueSetDisplayNames(DisplayNames);
    Container->SetIsValueSet(TRUE);
  } else if (usType == "BooleanValueList") {
    // Three lists filled in step: entry j has its name, its display text and its boolean value at
    // the same position. Run-time keywords and the check for inactive values play no part in this
    // branch.
    CATListValCATUnicodeString Names, DisplayNames, BooleanValues;
    const int Count = pDataSource->GetValuesCount();
    for (int j = 1; j <= Count; j++) {
      KDNSchemaDataSourceValue* pValue = NULL;
      const HRESULT hr = pDataSource->GetValuePtr(j, &pValue);
      KDN_CHECK_HR(hr, "pDataSource->GetValuePtr");
      KDN_CHECK_ASSERT(pValue != NULL);
      Names.Append(pValue->GetName());
      DisplayNames.Append(DataSourceDisplayText(pValue->GetDisplayName(), pValue->GetName()));
      BooleanValues.Append(pValue->GetBooleanValue());
    }
    Container->SetValueSetNames(Names);
    Container->SetValueSetDisplayNames(DisplayNames);
    Container->SetBooleanValues(BooleanValues);
    Container->SetIsBooleanValueSet(TRUE);
  } else if (usType == "NameValueList") {
    // Four lists filled in step. Name and value each have a display text of their own, and each
    // falls back to its own plain text when its key is empty or has no translation.
    CATListValCATUnicodeString Names, DisplayNames, Values, DisplayValues;
    const int Count = pDataSource->GetValuesCount();
    for (int j = 1; j <= Count; j++) {
      KDNSchemaDataSourceValue* pValue = NULL;
      const HRESULT hr = pDataSource->GetValuePtr(j, &pValue);
      KDN_CHECK_HR(hr, "pDataSource->GetValuePtr");
      KDN_CHECK_ASSERT(pValue != NULL);
      Names.Append(pValue->GetName());
      DisplayNames.Append(DataSourceDisplayText(pValue->GetDisplayName(), pValue->GetName()));
      Values.Append(pValue->GetValue());
      DisplayValues.Append(DataSourceDisplayText(pValue->GetDisplayValue(), pValue->GetValue()));
    }
    Container->SetNameValueSetNames(Names);
    Container->SetNameValueSetDisplayNames(DisplayNames);
    Container->SetNameValueSetValues(Values);
    Container->SetNameValueSetDisplayValues(DisplayValues);
    Container->SetIsNameValueSet(TRUE);
  } else if (usType == "ContextCopy") {
    // For a context copy the flag is the whole result; no values are read from the schema.
    Container->SetIsContextCopy(TRUE);
  }
  // "Table" and kinds this system does not know: an empty container.

  if (ppDataSourceContainer) *ppDataSourceContainer = Container.HandOver();
  KDN_RETURN_OK;
}

// Decides whether a schema value may be offered on a form. It is left out when a form is given,
// the value is marked "InactiveListValue" and the form is not "Query"; without a form the value
// stays in.
HRESULT KDNDataSourceUtil::CheckAddValue(const KDNSchemaDataSourceValue* pSchemaValue, const KDNSchemaForm* pForm,
                                         unsigned char* pbAddValue) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::CheckAddValue");
  KDN_CHECK_ASSERT(pSchemaValue != NULL);
  KDN_CHECK_ASSERT(pbAddValue != NULL);
  *pbAddValue = TRUE;
  // An inactive value stays searchable in the query form.
  if (!pForm || pSchemaValue->GetPdmInfo() != "InactiveListValue" || pForm->GetName() == "Query") KDN_RETURN_OK;
  CATUnicodeString usName, usDisplayName;
  // The names are fetched for the trace line below. A failure here comes while the answer is still
  // TRUE, so the caller keeps the value.
  const HRESULT hr = pSchemaValue->GetNamesAndValues(&usName, &usDisplayName, NULL, NULL);
  KDN_CHECK_HR(hr, "pSchemaValue->GetNamesAndValues");
  KDN_TRACE_LINE("KDNDataSourceUtil::CheckAddValue -> ", "dialog:'", pForm->GetName(), "' -> '", usName, "'/'",
                 usDisplayName, "' is an inactive list value");
  *pbAddValue = FALSE;
  KDN_RETURN_OK;
}

// Compares the keyword with the known ones and appends the matching run-time entries. An empty or
// unknown keyword adds nothing and still succeeds, so a purely static list passes through here
// unchanged. Both lists are appended to, not cleared.
HRESULT KDNDataSourceUtil::AddRunTimeValues(const CATUnicodeString& usAdditionalValues,
                                            const CATUnicodeString& usAttributeName, unsigned char bSortSessionParts,
                                            const KDNSchemaNode* pSchemaNode, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                            unsigned char bOfferNoPartInBomMode, CATListValCATUnicodeString* pNames,
                                            CATListValCATUnicodeString* pDisplayNames) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::AddRunTimeValues");
  HRESULT hr = S_OK;
  if (usAdditionalValues == "PdmPartsInKdnSession") {
    hr = AddCorrespondingPartValues(bSortSessionParts, pSchemaNode, spIPdmUpdCtx, bOfferNoPartInBomMode, pNames,
                                    pDisplayNames);
    KDN_CHECK_HR(hr, "AddCorrespondingPartValues");
  } else if (usAdditionalValues == "RecentlyUsedValues") {
    // Used values are kept per attribute, so without an attribute name there is nothing to look up
    // and no entry is added.
    if (usAttributeName != "") {
      CATListValCATUnicodeString UsedValues;
      // The entries keep the order of the stored list, and a stored empty value becomes a real
      // empty entry that the user can pick.
      hr = KDNGlobVarsUtil::GetUsedAttrValueList(usAttributeName, &UsedValues);
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetUsedAttrValueList");
      // "@@@" stands for an empty value in the stored list.
      for (int i = 1; i <= UsedValues.Size(); i++)
        DataSourceAppendBoth(UsedValues[i] == "@@@" ? CATUnicodeString() : UsedValues[i], pNames, pDisplayNames);
    }
  } else if (usAdditionalValues == "GeometryFilesLinkedInSession") {
    hr = AddGeometryFilesLinkedInSession(pNames, pDisplayNames);
    KDN_CHECK_HR(hr, "AddGeometryFilesLinkedInSession");
  } else if (usAdditionalValues == "DynamicVariantFilterConditions") {
    hr = AddVariantFilterConditions(pNames, pDisplayNames);
    KDN_CHECK_HR(hr, "AddVariantFilterConditions");
  } else if (usAdditionalValues == "LatestVersionOfSelectedNode") {
    hr = AddLatestVersions(pNames, pDisplayNames);
    KDN_CHECK_HR(hr, "AddLatestVersions");
  } else if (usAdditionalValues == "CurrentUser") {
    CATUnicodeString usUser;
    hr = KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, NULL, NULL, NULL, NULL, TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::GetSessionLoginInformation");
    DataSourceAppendBoth(usUser, pNames, pDisplayNames);
  } else if (usAdditionalValues == "DefaultDatabase") {
    CATUnicodeString usDatabase;
    hr = KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_DATABASE_NAME", &usDatabase);
    KDN_CHECK_HR_TRACE(hr, "KDNEnvVarUtil::GetOptionalEnvVarValue");
    // The variable is optional: when it is undefined or empty no entry is added, so the list does
    // not start with a blank line.
    if (SUCCEEDED(hr) && usDatabase != "") DataSourceAppendBoth(usDatabase, pNames, pDisplayNames);
  }
  KDN_RETURN_OK;
}

// Builds the choices for the part that belongs to a CAD file. A duplication with a known target
// part or a relate-to-part action gives one fixed entry; otherwise the entries are appended group
// by group, and the order of the calls is the order the user sees.
HRESULT KDNDataSourceUtil::AddCorrespondingPartValues(unsigned char bSortSessionParts,
                                                      const KDNSchemaNode* pSchemaNode,
                                                      const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                      unsigned char bOfferNoPartInBomMode,
                                                      CATListValCATUnicodeString* pNames,
                                                      CATListValCATUnicodeString* pDisplayNames) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::AddCorrespondingPartValues");
  CATBaseUnknown_var spTargetPartPdmNode;
  HRESULT hr = S_OK;
  if (!!spIPdmUpdCtx) {
    // Only the target part is asked for; the other outputs are passed as NULL. Without an update
    // context the node stays null and the method goes on with the next case.
    hr = spIPdmUpdCtx->GetPdmNodesForDuplicate(NULL, NULL, &spTargetPartPdmNode, NULL, NULL);
    KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->GetPdmNodesForDuplicate");
  }
  CATBoolean bRelateToPart = FALSE;
  hr = KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart);
  // A failure is traced and the flag is then used as it stands, having started as FALSE.
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::GetRelateToPartInformation");

  // A running duplication or relate-to-part action decides the part itself.
  if (!!spTargetPartPdmNode) {
    DataSourceAppendBoth(CATMsgCatalog::BuildMessage(kDataSourceUserMessages, "DuplicatedPart", NULL, 0, ""), pNames, pDisplayNames);
    KDN_RETURN_OK;
  }
  // One entry and an early return: the part is already decided, so neither creating, querying nor
  // selecting is offered.
  if (bRelateToPart) {
    DataSourceAppendBoth(CATMsgCatalog::BuildMessage(kDataSourceUserMessages, "RelateToPart", NULL, 0, ""), pNames, pDisplayNames);
    KDN_RETURN_OK;
  }

  const CATUnicodeString usCustomAction = KDNPdmSessionUtil::CustomCorrespondingPartActionForDuplicate(spIPdmUpdCtx);
  // The custom action goes first so that it heads the list. An empty text means there is none, and
  // the callee asserts that it is not empty.
  if (usCustomAction != "") {
    hr = GetCustomCorrespondingPartActionValues(usCustomAction, pNames, pDisplayNames);
    KDN_CHECK_HR(hr, "GetCustomCorrespondingPartActionValues");
  }
  hr = GetNoCorrespondingPartValues(pNames, pDisplayNames, bOfferNoPartInBomMode);
  KDN_CHECK_HR(hr, "GetNoCorrespondingPartValues");
  // The fourth argument tells the callee to look for a file being duplicated, which is worth doing
  // only when a custom action exists.
  hr = GetCreateCorrespondingPartValues(pSchemaNode, pNames, pDisplayNames, usCustomAction != "", spIPdmUpdCtx);
  KDN_CHECK_HR(hr, "GetCreateCorrespondingPartValues");
  hr = GetQueryForCorrespondingPartValues(pNames, pDisplayNames);
  KDN_CHECK_HR(hr, "GetQueryForCorrespondingPartValues");

  // In BOM mode the parts in session are offered for drawings only.
  unsigned char bSelectInSession = TRUE;
  // Outside BOM mode, or without a schema node, the flag keeps its TRUE and parts in session are
  // offered for every document type.
  if (KDNPdmSessionUtil::UseBomPartStructure() && pSchemaNode) {
    CATUnicodeString usCatiaDocType;
    hr = KDNPdmSessionUtil::CatDocTypePdmToCat(pSchemaNode->GetName(), &usCatiaDocType);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::CatDocTypePdmToCat");
    KDN_TRACE("class '", pSchemaNode->GetName(), "' -> document type '", usCatiaDocType, "'");
    // A class that maps to "CATDrawing" keeps the session parts; one that maps to "CATPart", say,
    // drops them and ends with the query entry.
    bSelectInSession = usCatiaDocType == "CATDrawing";
  }
  if (bSelectInSession) {
    hr = GetSelectCorrespondingPartInSessionValues(bSortSessionParts, pNames, pDisplayNames, spIPdmUpdCtx);
    KDN_CHECK_HR(hr, "GetSelectCorrespondingPartInSessionValues");
  }
  KDN_RETURN_OK;
}

// Offers the files linked from the drawing in the current window. A window of another type, a
// drawing without links and links that cannot be read give no entries and still return success.
HRESULT KDNDataSourceUtil::AddGeometryFilesLinkedInSession(CATListValCATUnicodeString* pNames,
                                                           CATListValCATUnicodeString* pDisplayNames) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::AddGeometryFilesLinkedInSession");
  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetCurrentFrmWindowPtr");
  CATUnicodeString usFileType;
  hr = KDNFileUtil::GetFileType(pFrmWindow, &usFileType);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileType");
  // Tested before the editor and document are fetched, so their assertions apply to drawings only.
  if (usFileType != "CATDrawing") KDN_RETURN_OK;
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  // The linked files are offered where they can be had; a drawing whose
  // links cannot be read offers none.
  KDNCatiaLinkInfo CatiaLinkInfo;
  hr = KDNDocUtil::GetCatiaLinks(pDocument, &CatiaLinkInfo, NULL, FALSE, FALSE);
  KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::GetCatiaLinks");
  if (FAILED(hr)) KDN_RETURN_OK;
  // A drawing without links has no file names (not one empty name).
  if (CatiaLinkInfo.GetFileNames() == "") KDN_RETURN_OK;
  CATListValCATUnicodeString FileNames;
  hr = CatiaLinkInfo.GetFileNames(&FileNames);
  KDN_CHECK_HR_TRACE(hr, "CatiaLinkInfo.GetFileNames");
  // The failure has been traced above; returning success lets the rest of the value list be built.
  if (FAILED(hr)) KDN_RETURN_OK;
  for (int i = 1; i <= FileNames.Size(); i++) DataSourceAppendBoth(FileNames[i], pNames, pDisplayNames);
  KDN_RETURN_OK;
}

// Offers "*" and then the condition set names the server reports. Unlike the linked files above, a
// failed server call is passed on as an error, and "*" is by then already in the caller's lists.
HRESULT KDNDataSourceUtil::AddVariantFilterConditions(CATListValCATUnicodeString* pNames,
                                                      CATListValCATUnicodeString* pDisplayNames) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::AddVariantFilterConditions");
  DataSourceAppendBoth("*", pNames, pDisplayNames);
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
  KDN_CHECK_HR(hr, "KDNCommUtil::GetCommComponent");
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // The server method takes no arguments here, hence the two empty strings; its reply arrives as
  // an XML document.
  hr = spICommunicationServicesOnComm->ExecuteServerMethod("KdnGetFilterConditionSetNames", CATUnicodeString(),
                                                           CATUnicodeString(), &spIDOMDocumentOnResponse, FALSE, NULL);
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->ExecuteServerMethod");
  KDN_CHECK_VAR(spIDOMDocumentOnResponse);
  CATIDOMElement_var spIDOMElementOnRoot;
  hr = spIDOMDocumentOnResponse->GetDocumentElement(spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "spIDOMDocumentOnResponse->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);

  CATListValCATBaseUnknown_var Functions;
  // The names are reached in three steps: "function" elements named "getMethodResult", their "o"
  // elements, and in those the "a" elements named "condition_set_name". A reply with two objects
  // named A and B gives the list "*", A, B.
  hr = KDNXmlUtil::GetElements(spIDOMElementOnRoot, "function", "name", "getMethodResult", &Functions);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  for (int f = 1; f <= Functions.Size(); f++) {
    const CATIDOMElement_var spIDOMElementOnFunction = Functions[f];
    KDN_CHECK_VAR(spIDOMElementOnFunction);
    // Declared inside the loop so that each function starts with an empty list and no object is
    // visited twice.
    CATListValCATBaseUnknown_var Objects;
    hr = KDNXmlUtil::GetElements(spIDOMElementOnFunction, "o", CATUnicodeString(), CATUnicodeString(), &Objects);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    for (int o = 1; o <= Objects.Size(); o++) {
      const CATIDOMElement_var spIDOMElementOnObject = Objects[o];
      KDN_CHECK_VAR(spIDOMElementOnObject);
      CATListValCATBaseUnknown_var Attributes;
      hr = KDNXmlUtil::GetElements(spIDOMElementOnObject, "a", "name", "condition_set_name", &Attributes);
      KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
      for (int a = 1; a <= Attributes.Size(); a++) {
        const CATIDOMElement_var spIDOMElementOnAttribute = Attributes[a];
        KDN_CHECK_VAR(spIDOMElementOnAttribute);
        CATUnicodeString usConditionSetName;
        hr = KDNXmlUtil::GetCharData(spIDOMElementOnAttribute, &usConditionSetName, FALSE);
        KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
        // The names are appended as they come, in the order of the reply, without sorting or
        // removing duplicates.
        DataSourceAppendBoth(usConditionSetName, pNames, pDisplayNames);
      }
    }
  }
  KDN_RETURN_OK;
}

// Offers the versions of the selected node from the latest down to 1. The version is taken from
// process-wide state, which has to be set before each request because it is emptied here.
HRESULT KDNDataSourceUtil::AddLatestVersions(CATListValCATUnicodeString* pNames,
                                             CATListValCATUnicodeString* pDisplayNames) {
  KDN_DEBUG_SCOPE("KDNDataSourceUtil::AddLatestVersions");
  // The stored version serves one request only.
  CATUnicodeString usLatestVersion;
  HRESULT hr = KDNGlobVarsUtil::GetLatestVersionOfSelectedNode(&usLatestVersion);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetLatestVersionOfSelectedNode");
  // Emptied before the text is examined, so it is gone whichever of the returns below is taken.
  hr = KDNGlobVarsUtil::SetLatestVersionOfSelectedNode(CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetLatestVersionOfSelectedNode");

  // A whole number, read as every number stored as text is read; one too
  // large to list (it comes from the server) is offered as its text, like a
  // text that is no whole number.
  double dLatestVersion = 0.;
  // The number must be readable and have no fraction: "3" passes, while "2.5" fails since its
  // truncated value is 2, and is then offered as the text "2.5".
  const bool bIsWholeNumber = KDNStringUtil::ReadFiniteNumber(usLatestVersion, &dLatestVersion) == 1 &&
                              dLatestVersion == std::trunc(dLatestVersion);
  // The limit is tested on the double, before the conversion to int. It keeps the list short and
  // also keeps a huge number away from the cast, which is undefined for values outside the range
  // of int.
  if (!bIsWholeNumber || dLatestVersion > MaxListedVersions) {
    if (bIsWholeNumber) KDN_TRACE("latest version '", usLatestVersion, "' above ", MaxListedVersions, ": not listed");
    DataSourceAppendBoth(usLatestVersion, pNames, pDisplayNames);
    KDN_RETURN_OK;
  }
  // Anything below 1 becomes 0, so a negative number never reaches the cast and the loop below
  // adds no entry.
  const int LatestVersion = dLatestVersion < 1. ? 0 : static_cast<int>(dLatestVersion);
  // Counts down so that the newest version stands first: "3" gives 3, 2, 1.
  for (int Version = LatestVersion; Version >= 1; Version--) {
    CATUnicodeString usVersion;
    usVersion.BuildFromNum(Version);
    DataSourceAppendBoth(usVersion, pNames, pDisplayNames);
  }
  KDN_RETURN_OK;
}
