#ifndef KDNDataSourceUtil_h
#define KDNDataSourceUtil_h
// The values of the schema's dialog data sources for the schema-driven
// forms: one data source turned into a KDNDataSourceContainer (a single
// value, a value list, a boolean value list or a name-value list, each value
// an internal name with a display text), with the values that only exist at
// run time added to value lists:
//   "PdmPartsInKdnSession"            the corresponding-part choices of a CAD
//                                     file (or the one duplication / relate-
//                                     to-part entry while such an action runs)
//   "RecentlyUsedValues"              the attribute's recently used values
//   "GeometryFilesLinkedInSession"    the files linked by the drawing of the
//                                     current window
//   "DynamicVariantFilterConditions"  "*" and the variant filter condition
//                                     sets the PDM server knows
//   "LatestVersionOfSelectedNode"     n, n-1, ..., 1 for the selected node's
//                                     latest version n (consumed by the call)
//   "CurrentUser"                     the PDM session's user
//   "DefaultDatabase"                 "KDN_DATABASE_NAME", when set
// Values whose "pdmInfo" is "InactiveListValue" are offered in the form
// "Query" and in calls without a form only.
//
// Short list texts come from the catalogue "KDNUserMessages" by plain keys
// ("NoPart", "CreateNewPartOfType", "QueryForPart", "SelectPartInSession",
// "DuplicatePart", "DuplicatedPart", "RelateToPart").
//
// Main thread only. Results follow the internal-error convention
// (KDNErrorUtil.h); on a failure no container is handed out and none is
// left behind.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmUpdCtx.h"

class KDNDataSourceContainer;
class KDNSchemaDataSourceValue;
class KDNSchemaForm;
class KDNSchemaFormAttr;
class KDNSchemaNode;

class KDNDataSourceUtil {
 public:
  // A new container (one reference, the caller's) for the data source into
  // *ppDataSourceContainer; with a null ppDataSourceContainer the values are
  // computed and dropped. The form attribute's own data source, when it has
  // one, is taken in place of the one named usDataSourceName (which must
  // not be empty all the same); otherwise the current schema's data source
  // of that name (an unknown name fails with the schema's error). The
  // data source's "additionalValues" goes to *pusAdditionalValues when given.
  // usAttributeName names the form attribute ("RecentlyUsedValues"; for
  // "LoginDatabase" an empty value list is filled with the server's database
  // names). bSortSessionParts, pSchemaNode (the class of the file the form
  // edits), spIPdmUpdCtx and bOfferNoPartInBomMode steer the corresponding-
  // part choices; pForm decides which values are offered.
  static HRESULT GetDataSourceInformation(const CATUnicodeString& usDataSourceName,
                                          KDNDataSourceContainer** ppDataSourceContainer,
                                          const CATUnicodeString& usAttributeName,
                                          CATUnicodeString* pusAdditionalValues, unsigned char bSortSessionParts,
                                          const KDNSchemaNode* pSchemaNode, const KDNSchemaFormAttr* pFormAttr,
                                          const KDNSchemaForm* pForm, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                          unsigned char bOfferNoPartInBomMode);

  // The create entries of the corresponding-part choices, appended to both
  // lists: one "CreateNewPartOfType" text per part class allowed to create
  // for the file class of pSchemaNode, in the schema's order. With
  // bCheckForDuplicate, while the update context holds the source file of a
  // duplication, the single value "DuplicatePart" when the session names a
  // custom corresponding-part action for duplication, else nothing. The
  // attribute dialog counts the create entries with it. pSchemaNode, both
  // lists and the context are required.
  static HRESULT GetCreateCorrespondingPartValues(const KDNSchemaNode* pSchemaNode,
                                                  CATListValCATUnicodeString* pListOfValueNames,
                                                  CATListValCATUnicodeString* pListOfValueDisplayNames,
                                                  unsigned char bCheckForDuplicate,
                                                  const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

  // The most version entries "LatestVersionOfSelectedNode" lists; a larger
  // stored version is offered as its text alone.
  static constexpr int MaxListedVersions = 10000;

 private:
  // Whether the value is offered in the form (*pbAddValue): FALSE only for
  // an inactive list value in a form other than "Query".
  static HRESULT CheckAddValue(const KDNSchemaDataSourceValue* pSchemaValue, const KDNSchemaForm* pForm,
                               unsigned char* pbAddValue);

  // The run-time values of the data source's "additionalValues" (value
  // lists only), appended to both lists.
  static HRESULT AddRunTimeValues(const CATUnicodeString& usAdditionalValues,
                                  const CATUnicodeString& usAttributeName, unsigned char bSortSessionParts,
                                  const KDNSchemaNode* pSchemaNode, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                  unsigned char bOfferNoPartInBomMode, CATListValCATUnicodeString* pNames,
                                  CATListValCATUnicodeString* pDisplayNames);
  static HRESULT AddCorrespondingPartValues(unsigned char bSortSessionParts, const KDNSchemaNode* pSchemaNode,
                                            const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                            unsigned char bOfferNoPartInBomMode, CATListValCATUnicodeString* pNames,
                                            CATListValCATUnicodeString* pDisplayNames);
  static HRESULT AddGeometryFilesLinkedInSession(CATListValCATUnicodeString* pNames,
                                                 CATListValCATUnicodeString* pDisplayNames);
  static HRESULT AddVariantFilterConditions(CATListValCATUnicodeString* pNames,
                                            CATListValCATUnicodeString* pDisplayNames);
  static HRESULT AddLatestVersions(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pDisplayNames);

  // The builders of the corresponding-part choices, in the order of the
  // list; each appends to both lists (required).
  static HRESULT GetCustomCorrespondingPartActionValues(const CATUnicodeString& usCustomCorrespondingPartAction,
                                                        CATListValCATUnicodeString* pListOfValueNames,
                                                        CATListValCATUnicodeString* pListOfValueDisplayNames);
  static HRESULT GetNoCorrespondingPartValues(CATListValCATUnicodeString* pListOfValueNames,
                                              CATListValCATUnicodeString* pListOfValueDisplayNames,
                                              unsigned char bOfferNoPartInBomMode);
  static HRESULT GetQueryForCorrespondingPartValues(CATListValCATUnicodeString* pListOfValueNames,
                                                    CATListValCATUnicodeString* pListOfValueDisplayNames);
  // The heading and the parts in session ("  " and the description), their
  // keys stored process-wide (KDNGlobVarsUtil::SetPdmPartNodeKeys); nothing
  // and the stored keys untouched when there are none.
  static HRESULT GetSelectCorrespondingPartInSessionValues(unsigned char bSortSessionParts,
                                                           CATListValCATUnicodeString* pListOfValueNames,
                                                           CATListValCATUnicodeString* pListOfValueDisplayNames,
                                                           const KDNIPdmUpdCtx_var& spIPdmUpdCtx);

  KDNDataSourceUtil() = delete;
};

#endif
