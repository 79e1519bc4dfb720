#ifndef KDNSchemaRelation_h
#define KDNSchemaRelation_h
// A PDM relation type of the schema (element "relation"), named after the PDM
// relation class: a schema node with the create and expand permissions
// (required texts), sorting at expand, an "info" text that tells relations of
// one name apart, a condition on a setting ("onlyIfDefined"), the
// relationships of its two directions and the object types it links on its
// left and on its right.
//
// The relation owns its relationships; the schema owns its relations, records
// elsewhere only point to them.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaNode.h"

class KDNSchemaRelationship;

// The kind of setting a relation's condition tests.
enum KDNSetting {
  KDNSettingNone = 1,           // no condition, or one that cannot be read
  KDNSettingClientEnvVar = 2,   // "client-envvar": an environment variable
  KDNSettingClientSetting = 3,  // "client-setting": a named setting of the schema
  KDNSettingServerSetting = 4   // "server-setting": a string attribute of the PDM session
};

class KDNSchemaRelation : public KDNSchemaNode {
 public:
  // A new empty relation, as the factory of the element builders.
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaRelation();
  ~KDNSchemaRelation() override;

  // The node part; "createAllowed" and "expandAllowed" (not empty); the
  // "value" of the first direct child "sortAtExpand" (exactly "false" turns
  // sorting off, otherwise its "refSortAttr" and "instSortAttr" are read);
  // "info"; "onlyIfDefined"; the single "leftToRightRelationship" and
  // "rightToLeftRelationship" below; the "name" of each direct child
  // "leftObject" and "rightObject".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the relationships and empties the object-name lists (and the node
  // part).
  void Empty() override;

  const CATUnicodeString& GetCreateAllowed() const { return m_usCreateAllowed; }
  const CATUnicodeString& GetExpandAllowed() const { return m_usExpandAllowed; }
  unsigned char GetSortAtExpand() const { return m_bSortAtExpand; }
  const CATUnicodeString& GetRefSortAttr() const { return m_usRefSortAttr; }
  const CATUnicodeString& GetInstSortAttr() const { return m_usInstSortAttr; }
  const CATUnicodeString& GetInfo() const { return m_usRelationInfo; }
  KDNSchemaRelationship* GetLeftToRightRelationshipPtr() const { return m_pLeftToRightRelationship; }
  KDNSchemaRelationship* GetRightToLeftRelationshipPtr() const { return m_pRightToLeftRelationship; }

  int GetLeftObjectNamesCount() const { return m_ListOfLeftObjectNames.Size(); }
  int GetRightObjectNamesCount() const { return m_ListOfRightObjectNames.Size(); }
  // The name at the 1-based Index ("(Index > 0) && (Index <=
  // m_ListOf...ObjectNames.Size())", "pusObjectName != NULL").
  HRESULT GetLeftObjectName(int Index, CATUnicodeString* pusObjectName) const;
  HRESULT GetRightObjectName(int Index, CATUnicodeString* pusObjectName) const;

  // Evaluates the condition: *pbIsDefined when the setting has a non-empty
  // value, *pbDefinitionIsTrue when that value equals the expected one. No
  // condition, or one that cannot be read: both false, success.
  HRESULT CheckDefinition(unsigned char* pbIsDefined, unsigned char* pbDefinitionIsTrue) const;

  // The four server actions that set or remove configuration information on
  // relations ("---" for an action the session lacks), and, when
  // pCmdHeaderIds is given, each followed by "_CmdHdr".
  HRESULT GetSetCfgInfoOnRelsInfo(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pCmdHeaderIds) const;

 protected:
  // The condition split into its kind, setting name and expected value;
  // KDNSettingNone with empty texts when there is none. A malformed condition
  // fails without an error object.
  HRESULT GetOnlyIfDefinedValues(KDNSetting* pSetting, CATUnicodeString* pusSettingName,
                                 CATUnicodeString* pusSettingValue) const;

 private:
  void FreeRelationships();

  CATUnicodeString m_usCreateAllowed;
  CATUnicodeString m_usExpandAllowed;
  unsigned char m_bSortAtExpand;
  CATUnicodeString m_usRefSortAttr;
  CATUnicodeString m_usInstSortAttr;
  CATUnicodeString m_usRelationInfo;  // "info" (the base's info text stays empty)
  CATUnicodeString m_usOnlyIfDefined;
  KDNSchemaRelationship* m_pLeftToRightRelationship;  // owned, may be null
  KDNSchemaRelationship* m_pRightToLeftRelationship;  // owned, may be null
  CATListValCATUnicodeString m_ListOfLeftObjectNames;
  CATListValCATUnicodeString m_ListOfRightObjectNames;
};

#endif
