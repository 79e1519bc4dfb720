#ifndef KDNCreateRelationInfo_h
#define KDNCreateRelationInfo_h
// One relation to create between two PDM objects: the relation class, the
// left and the right object node, and the attribute values the user entered
// for the relation (shared with the list the record was given, not owned).
//
// Two records never compare equal (operator== is always false), so a list of
// them finds and removes nothing by value.

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNDialogAttributeList.h"
#include "KDNIPdmObjNode.h"

class KDNCreateRelationInfo {
 public:
  KDNCreateRelationInfo();
  // A null left or right node throws an internal error (null handle).
  KDNCreateRelationInfo(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObject,
                        const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObject);
  KDNCreateRelationInfo(const CATUnicodeString& usRelationClass, const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObject,
                        const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObject,
                        const KDNDialogAttributeList& RelationAttributeList);
  KDNCreateRelationInfo(const KDNCreateRelationInfo& iOther);
  KDNCreateRelationInfo& operator=(const KDNCreateRelationInfo& iOther);
  virtual ~KDNCreateRelationInfo();

  void SetRelationClass(const CATUnicodeString& usRelationClass);
  // A null node fails with an internal error and changes nothing.
  HRESULT SetPdmObjectNodes(const KDNIPdmObjNode_var& spIPdmObjNodeOnLeftObject,
                            const KDNIPdmObjNode_var& spIPdmObjNodeOnRightObject);
  // Takes the names and entries of a non-empty list (the entries are shared);
  // an empty list leaves the attributes as they are.
  void SetAttributes(const KDNDialogAttributeList& RelationAttributeList);

  // Appends <o action="createRelation"> with the attribute elements "Class",
  // "Class1", "Left", "Class2" and "Right" (relation class, class names and
  // PDM keys of the two nodes), the relation attributes in a "d" element when
  // there are any, the left object's own XML in "<leftObject>" when it is a
  // part node, and </o>. Every value is escaped once. A failing step fails
  // with an internal error; what was appended before stays in the output.
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;

  int operator==(const KDNCreateRelationInfo& iOther) const;
  int operator!=(const KDNCreateRelationInfo& iOther) const;

 private:
  CATUnicodeString m_usRelationClass;
  KDNIPdmObjNode_var m_spIPdmObjNodeOnLeftObject;
  KDNIPdmObjNode_var m_spIPdmObjNodeOnRightObject;
  KDNDialogAttributeList m_RelationAttributeList;
};

#endif
