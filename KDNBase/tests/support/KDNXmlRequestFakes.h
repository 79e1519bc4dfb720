#ifndef KDNXmlRequestFakes_h
#define KDNXmlRequestFakes_h
// Fakes for the tests of the request writers of KDNXmlUtil: PDM object and
// relation nodes that answer their string attributes, KdnInfo entries
// (a real name-value-list attribute), typed attributes (the dump fakes'
// attribute store), class name, PDM key, relation ends and left relation
// attributes, and write their own request XML; a CATIA product instance with
// product-node data standing on a real reference product of a saved document
// (its CATIA properties, user-defined properties and file name are the
// reference's). An operation whose name is in m_Fail fails with E_FAIL.

#include <string>
#include <vector>

#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNContainerFakes.h"
#include "KDNDumpFakes.h"
#include "KDNXmlUtil.h"

// The string attributes and KdnInfo entries every request fake node answers.
struct KDNXmlRequestFakeValues {
  CATListValCATUnicodeString m_StringNames;
  CATListValCATUnicodeString m_StringValues;
  // Entries of the node's "KdnInfo" list (set with SetKdnInfo).
  CATListValCATUnicodeString m_KdnInfoNames;
  CATListValCATUnicodeString m_KdnInfoValues;
  bool m_bHasKdnInfo = false;

  void SetString(const char* iName, const CATUnicodeString& usValue);
  // The string value (display form); a missing attribute fails (E_FAIL).
  HRESULT GetString(const CATUnicodeString& usName, CATUnicodeString* pusValue) const;
  // The KdnInfo entry: S_OK with the value when it exists (and is not empty,
  // unless bAcceptEmpty), E_FAIL otherwise.
  HRESULT GetKdnInfo(const CATUnicodeString& usName, CATUnicodeString* pusValue, CATBoolean* pbExists,
                     CATBoolean bAcceptEmpty) const;
};

class KDNXmlRequestFakeObjNode : public KDNDumpFakeObjNode {
  CATDeclareClass;

 public:
  // A node of that key (PDM key and key attribute of the schema fixture,
  // "id") and class (class name and "itemtype"); one reference, for the caller.
  static KDNXmlRequestFakeObjNode* New(const char* iKey, const char* iClass);

  KDNXmlRequestFakeValues m_Values;
  // What ToXml writes: "<o" [" " start tag text] " key=\"<key>\">" inner "</o>".
  KDNContainerFakeToXmlCall m_ToXml;
  bool m_bAdditionalNamesGiven = false;
  CATListValCATUnicodeString m_AdditionalNames;

  // Sets the KdnInfo list (also the typed attribute "KdnInfo").
  void SetKdnInfo(const std::vector<std::pair<std::string, std::string>>& iEntries);

  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists) override;
  using KDNDumpFakeObjNode::GetKdnInfoAttr;
  using KDNDumpFakeObjNode::GetStringAttributeValue;
  HRESULT ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                CATListValCATUnicodeString* pAdditionalAttrNames, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                const CATBoolean& bWithStatusAttributes) override;
};

class KDNXmlRequestFakeRelNode : public KDNDumpFakeRelNode {
  CATDeclareClass;

 public:
  // A relation of that key ("id") and class (class name and "reltype")
  // between the objects of the two keys; one reference, for the caller.
  static KDNXmlRequestFakeRelNode* New(const char* iKey, const char* iClass, const char* iLeftKey,
                                       const char* iRightKey);

  KDNXmlRequestFakeValues m_Values;
  KDNContainerFakeToXmlCall m_ToXml;
  // The left relation-class and left relationship attributes: schema name
  // and the node's value.
  CATUnicodeString m_usLeftClassAttrName, m_usLeftClassValue;
  CATUnicodeString m_usLeftRelshipAttrName, m_usLeftRelshipValue;

  void SetKdnInfo(const std::vector<std::pair<std::string, std::string>>& iEntries);

  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  using KDNDumpFakeRelNode::GetKdnInfoAttr;
  using KDNDumpFakeRelNode::GetStringAttributeValue;
  HRESULT GetObjectKeys(CATUnicodeString* pusLeftObjKey, CATUnicodeString* pusRightObjKey, CATBoolean bStrict) override;
  HRESULT GetLeftRelationClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetLeftRelationshipAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  // "<r" [" " start tag text] " key=\"<key>\">" inner "</r>".
  HRESULT ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml,
                const CATUnicodeString& usStartTagText, const CATBoolean& bWithLeftObject,
                const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType) override;
};

// A CATIA product instance with product-node data for the properties block.
// Its reference is the root product of a "Part" document saved as
// "<part number>.CATPart" in a private folder (removed with the product);
// CATIA's properties are read through the instance, which answers those of
// the reference, or fail while "GetProductProperties" is in m_Fail.
class KDNXmlRequestFakeProduct : public KDNDumpFakeProduct, public CATIPrdProperties {
  CATDeclareClass;

 public:
  // One reference, for the caller.
  static KDNXmlRequestFakeProduct* New(const char* iPartNumber);
  ~KDNXmlRequestFakeProduct() override;

  // The reference's properties, to set what the block reads.
  CATIPrdProperties_var ReferenceProperties() const;
  // Puts another reference in place of the saved one (null: not loaded).
  void SetReference(const CATIProduct_var& spReference) { m_spReference = spReference; }

  CATBoolean m_bDirty = FALSE;
  CATUnicodeString m_usCatiaPartNumber;
  CATUnicodeString m_usOriginatedFromCad, m_usOriginatedFromPart;
  CATUnicodeString m_usComponentName, m_usSpecType;
  CATBoolean m_bIsNonBomNode = FALSE;

  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override;
  HRESULT GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean bLoadReference) override;
  HRESULT GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad, CATUnicodeString* pusOriginatedFromPart,
                            CATBoolean* pbOriginatedFromDupStructure) override;
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName,
                         CATUnicodeString* pusComponentName, CATUnicodeString* pusSpecType) override;
  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString* pusPdmNodeTypeNlsString,
                         CATBoolean* pbIsCatiaFileType, CATUnicodeString* pusPartPdmNodeType, CATBoolean bMarkAuxFile,
                         KDNContextProcess iContextProcess) override;

  // CATIPrdProperties: the reference's.
  HRESULT GetNomenclature(CATUnicodeString& oValue) override;
  HRESULT SetNomenclature(const CATUnicodeString& iValue) override;
  HRESULT GetRevision(CATUnicodeString& oValue) override;
  HRESULT SetRevision(const CATUnicodeString& iValue) override;
  HRESULT GetDefinition(CATUnicodeString& oValue) override;
  HRESULT SetDefinition(const CATUnicodeString& iValue) override;
  HRESULT GetDescriptionRef(CATUnicodeString& oValue) override;
  HRESULT SetDescriptionRef(const CATUnicodeString& iValue) override;
  HRESULT GetSource(CATUnicodeString& oValue) override;
  HRESULT SetSource(const CATUnicodeString& iValue) override;
  HRESULT GetDescriptionInst(CATUnicodeString& oValue) override;
  HRESULT SetDescriptionInst(const CATUnicodeString& iValue) override;
  HRESULT GetUserProperty(const CATUnicodeString& iName, CATUnicodeString& oValue) override;
  HRESULT SetUserProperty(const CATUnicodeString& iName, const CATUnicodeString& iValue) override;
  HRESULT RemoveUserProperty(const CATUnicodeString& iName) override;
  HRESULT ListUserProperties(CATListValCATUnicodeString& oNames, CATListValCATUnicodeString& oValues) override;

 protected:
  // Makes the saved reference of that part number (New does).
  void StandOnSavedReference(const char* iPartNumber);

 private:
  HRESULT Read(HRESULT (CATIPrdProperties::*Getter)(CATUnicodeString&), CATUnicodeString& oValue);
  CATDocument* m_pReferenceDocument = nullptr;
  std::string m_Folder;
};

#endif
