#ifndef KDNPdmTree_h
#define KDNPdmTree_h
// A PDM tree of the schema (element "pdmTree"): a named pattern that says,
// level by level, which PDM relations to follow from an object. Relation
// levels ("pdmTreeRel": "class", "direction") hold object levels
// ("pdmTreeObj": "class", names separated by "|"), which hold further
// relation levels, as deep as the schema file nests them. The schema owns its
// trees; they live until the base library is unloaded.
//
// So far: reading, the relation records and the XML and text forms. The
// relationship of a relation level is the one the current schema's relation
// of that class defines for the level's direction (KDNSchemaUtil).

#include <memory>
#include <vector>

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class CATListValKDNNodeRelationInfo;

class KDNPdmTree : public KDNSchemaElementBase {
 public:
  // A new empty tree.
  static KDNSchemaElementBase* CreateObject();
  ~KDNPdmTree() override;

  // Reads "name", "displayName" and the direct "pdmTreeRel" children (each
  // with its direct "pdmTreeObj" children, and so on), after Empty.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  // Replaces *pusXmlString with the tree on one line: "<pdmTree name=...>",
  // per relation level "<pdmTreeRel class=... direction=...
  // relationship=...>" with its object levels "<pdmTreeObj class="{ A B }">"
  // inside, then "<pdmTreeAsciiString value=.../>" and "</pdmTree>". Every
  // value is escaped once. A level whose relationship is unknown fails the
  // call and leaves the text unchanged.
  HRESULT ToXmlString(CATUnicodeString* pusXmlString) override;
  // The text form, built once and kept: "( R r ( { A B } ( S s ( ) ) ) ) ",
  // every token followed by a blank. A tree without relation levels gives "".
  virtual HRESULT ToAsciiString(CATUnicodeString* pusAsciiString);

  const CATUnicodeString& GetDisplayName() const { return m_usDisplayName; }
  int GetPdmTreeRelCount() const;

  // Empties the list and fills it with one record (class, direction) per
  // relation level: the top levels only, or with bRecursive every level in
  // depth-first order; equal records are then kept once. A null list fails
  // ("pNodeRelationInfoList != NULL").
  HRESULT GetAllPdmTreeRels(CATListValKDNNodeRelationInfo* pNodeRelationInfoList, const unsigned char& bRecursive);

  int operator==(const KDNPdmTree& iOther) const { return GetName() == iOther.GetName(); }
  int operator!=(const KDNPdmTree& iOther) const { return !(*this == iOther); }

  struct Level;

 private:
  KDNPdmTree();
  KDNPdmTree(const KDNPdmTree&) = delete;
  KDNPdmTree& operator=(const KDNPdmTree&) = delete;

  CATUnicodeString m_usDisplayName;
  CATUnicodeString m_usAsciiString;
  std::vector<std::unique_ptr<Level>> m_PdmTreeRels;
};

#endif
