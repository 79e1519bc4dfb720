#ifndef KDNDialogObjContainer_h
#define KDNDialogObjContainer_h
// The payload a dialog or a command fills and hands to a PDM request: the PDM
// class, the typed dialog attributes, plain string attributes, the PDM nodes
// and relation nodes involved, relation information for creating, expanding
// and relating, transformations, multi-quantity relation records, CATIA
// property records, instance names, relation types, missing and additional
// children, catalogue identifiers, or else one ready-made dialog XML text.
//
// The container owns its texts and lists. It owns neither the PDM tree, the
// additional and missing children behind its three pointers, nor the
// attribute entries (KDNAttributeValuesContainer) of its typed attributes,
// nor the transformations of its transformation list: its destructor deletes
// none of them and copies share them with their source.
//
// The request builders read it field by field and call ToXml for the dialog
// part ("d" element) of an object element.

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrCATMathTransformation.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNCatiaProperties.h"

class KDNAdditionalChildren;
class KDNMissingChildren;
class KDNPdmTree;

class KDNDialogObjContainer {
 public:
  KDNDialogObjContainer();
  KDNDialogObjContainer(const KDNDialogObjContainer& iOther);
  KDNDialogObjContainer& operator=(const KDNDialogObjContainer& iOther);
  virtual ~KDNDialogObjContainer();

  // ---- plain fields (outputs must be given) ----
  HRESULT SetClass(const CATUnicodeString& usClass);
  HRESULT GetClass(CATUnicodeString* pusClass) const;
  HRESULT SetFileObjDestination(const CATUnicodeString& usFileObjDestination);
  HRESULT GetFileObjDestination(CATUnicodeString* pusFileObjDestination) const;
  // The relation to expand: relation name, relationship name, expected object
  // class, additional information.
  HRESULT SetExpandRelationInformation(const CATUnicodeString& usRelationName,
                                       const CATUnicodeString& usRelationshipName,
                                       const CATUnicodeString& usExpectedObjectClass,
                                       const CATUnicodeString& usAdditionalInfo);
  HRESULT GetExpandRelationInformation(CATUnicodeString* pusRelationName, CATUnicodeString* pusRelationshipName,
                                       CATUnicodeString* pusExpectedObjectClass,
                                       CATUnicodeString* pusAdditionalInfo) const;

  HRESULT SetCustomExpandPdmTreePtr(KDNPdmTree* pPdmTree);
  HRESULT GetCustomExpandPdmTreePtr(KDNPdmTree** ppPdmTree) const;
  HRESULT SetAdditionalChildrenList(const KDNAdditionalChildren* pAdditionalChildren);
  HRESULT GetAdditionalChildrenList(const KDNAdditionalChildren*& pAdditionalChildren) const;
  HRESULT SetMissingChildrenList(const KDNMissingChildren* pMissingChildren);
  HRESULT GetMissingChildrenList(const KDNMissingChildren*& pMissingChildren) const;

  HRESULT SetAttributeNamesList(const CATListValCATUnicodeString& AttributeNames);
  HRESULT GetAttributeNamesList(CATListValCATUnicodeString* pAttributeNames) const;
  HRESULT SetAttributeValuesList(const CATListPtrKDNAttributeValuesContainer& AttributeValues);
  HRESULT GetAttributeValuesList(CATListPtrKDNAttributeValuesContainer* pAttributeValues) const;
  HRESULT SetInstanceNamesList(const CATListValCATUnicodeString& InstanceNames);
  HRESULT GetInstanceNamesList(CATListValCATUnicodeString* pInstanceNames) const;
  HRESULT SetRelationTypesList(const CATListValCATUnicodeString& RelationTypes);
  HRESULT GetRelationTypesList(CATListValCATUnicodeString* pRelationTypes) const;
  HRESULT SetKdnNodeList(const CATListValCATBaseUnknown_var& KdnNodes);
  HRESULT GetKdnNodeList(CATListValCATBaseUnknown_var* pKdnNodes) const;
  HRESULT SetKdnRelationNodeList(const CATListValCATBaseUnknown_var& KdnRelationNodes);
  HRESULT GetKdnRelationNodeList(CATListValCATBaseUnknown_var* pKdnRelationNodes) const;
  HRESULT SetTrafoList(const CATListPtrCATMathTransformation& Trafos);
  HRESULT GetTrafoList(CATListPtrCATMathTransformation* pTrafos) const;
  HRESULT SetMultiQuantityRelationInfo(const CATListValKDNPartToPartRelInstanceInfo& MultiQuantityRelationInfo);
  // E_FAIL for a null output.
  HRESULT GetMultiQuantityRelationInfo(CATListValKDNPartToPartRelInstanceInfo* pMultiQuantityRelationInfo) const;
  HRESULT SetCatiaPropertiesList(const CATListValKDNCatiaProperties& CatiaPropertiesList);
  // E_FAIL for a null output.
  HRESULT GetCatiaPropertiesList(CATListValKDNCatiaProperties* pCatiaPropertiesList) const;

  void SetMissingSurplusInstancenames(const CATListValCATUnicodeString& MissingSurplusInstanceNames);
  CATListValCATUnicodeString GetMissingSurplusInstancenames() const;
  void SetCatalogPartIdentifiersList(const CATListValCATUnicodeString& CatalogPartIdentifiers);
  CATListValCATUnicodeString GetCatalogPartIdentifiersList() const;
  void SetCatalogCadIdentifiersList(const CATListValCATUnicodeString& CatalogCadIdentifiers);
  CATListValCATUnicodeString GetCatalogCadIdentifiersList() const;
  // A complete dialog XML fragment written earlier; when it is not empty,
  // ToXml writes it instead of everything else.
  void SetDialogString(const CATUnicodeString& usDialogString);
  CATUnicodeString GetDialogString() const;

  // ---- relation ends ----
  // Values of the relation-end attributes of a relation to create (or of a
  // part-to-file relation). E_FAIL (old values kept) when any is empty.
  HRESULT SetCreateRelationInfo(const CATUnicodeString& usLeftRelationClass, const CATUnicodeString& usLeftRelationship,
                                const CATUnicodeString& usRightRelationClass,
                                const CATUnicodeString& usRightRelationship);
  // The four pairs of schema attribute name and stored value: left class,
  // left relationship, right class, right relationship. E_FAIL (nothing
  // written) for a null output; a failing schema getter fails with its error,
  // the pairs before it already written.
  HRESULT GetCreateRelationInfo(CATUnicodeString* pusLeftClassAttrName, CATUnicodeString* pusLeftClass,
                                CATUnicodeString* pusLeftRelationshipAttrName, CATUnicodeString* pusLeftRelationship,
                                CATUnicodeString* pusRightClassAttrName, CATUnicodeString* pusRightClass,
                                CATUnicodeString* pusRightRelationshipAttrName,
                                CATUnicodeString* pusRightRelationship) const;
  // The same, for the relate-part-to-file request.
  HRESULT GetRelatePartToFileInfo(CATUnicodeString* pusLeftClassAttrName, CATUnicodeString* pusLeftClass,
                                  CATUnicodeString* pusLeftRelationshipAttrName,
                                  CATUnicodeString* pusLeftRelationship, CATUnicodeString* pusRightClassAttrName,
                                  CATUnicodeString* pusRightClass, CATUnicodeString* pusRightRelationshipAttrName,
                                  CATUnicodeString* pusRightRelationship) const;

  // ---- attributes ----
  // Appends a plain string attribute (a name may occur several times).
  HRESULT AddStringAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue);
  // Copies of the plain string attributes (outputs emptied first). A null
  // output fails with an internal error, outputs untouched.
  HRESULT GetStringAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) const;
  // The single value of the first typed attribute of that name (exact
  // comparison) whose value is not empty. No typed attributes: internal
  // error, output untouched. No such value: E_FAIL and the empty text.
  HRESULT GetAttributeValueByName(const CATUnicodeString& usName, CATUnicodeString* pusValue) const;

  // Appends the dialog part: the dialog text when one is set (as it is,
  // never enclosed); otherwise, enclosed in "<d>" and "</d>" when
  // bWithDialogTag is set, the typed attributes (KDNDialogAttributeList), one
  // "<a name=\"N\">value</a>" per plain string attribute (the value without
  // blanks at either end), then "<CatalogPartIdentifiers>" and
  // "<CatalogCadIdentifiers>" with one "<c>" element per identifier when there
  // are any. Every name and value is escaped once and keeps its characters
  // outside ASCII. A null output, typed or plain attribute lists whose names
  // and values differ in number, or a failing attribute write fail with an
  // internal error; what was appended before stays in the output.
  HRESULT ToXml(CATUnicodeString* pusXmlString, const CATBoolean& bWithDialogTag) const;

 private:
  CATUnicodeString m_usClass;
  CATUnicodeString m_usExpandRelationName;
  CATUnicodeString m_usExpandRelationshipName;
  CATUnicodeString m_usExpectedObjectClass;
  CATUnicodeString m_usAdditionalInfo;
  CATUnicodeString m_usFileObjDestination;
  KDNPdmTree* m_pCustomExpandPdmTree;
  CATUnicodeString m_usLeftRelationClass;
  CATUnicodeString m_usLeftRelationship;
  CATUnicodeString m_usRightRelationClass;
  CATUnicodeString m_usRightRelationship;
  CATListValCATUnicodeString m_usAttributeNamesList;
  CATListPtrKDNAttributeValuesContainer m_usAttributeValuesList;
  CATListValCATUnicodeString m_StringAttrNames;
  CATListValCATUnicodeString m_StringAttrValues;
  CATListValCATBaseUnknown_var m_KdnNodeList;
  CATListValCATBaseUnknown_var m_KdnRelationNodeList;
  CATListPtrCATMathTransformation m_TrafoList;
  CATListValKDNPartToPartRelInstanceInfo m_MultiQuantityRelationInfo;
  CATListValCATUnicodeString m_InstanceNamesList;
  CATListValCATUnicodeString m_RelationTypesList;
  CATListValKDNCatiaProperties m_CatiaPropertiesList;
  const KDNAdditionalChildren* m_pAdditionalChildren;
  const KDNMissingChildren* m_pMissingChildren;
  CATListValCATUnicodeString m_MissingSurplusInstanceNames;
  CATListValCATUnicodeString m_CatalogPartIdentifiers;
  CATListValCATUnicodeString m_CatalogCadIdentifiers;
  CATUnicodeString m_usDialogString;
};

#endif
