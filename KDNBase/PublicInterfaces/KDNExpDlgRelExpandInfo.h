#ifndef KDNExpDlgRelExpandInfo_h
#define KDNExpDlgRelExpandInfo_h
// How one PDM relation is to be expanded: the schema relation (not owned; the
// schema keeps it for the life of the process), the direction, one or several
// levels, and how the result is shown. A plain value record.
//
// A new record: no relation, left to right, every other flag false, 0 levels.

#include "CATUnicodeString.h"

class KDNSchemaRelation;

class KDNExpDlgRelExpandInfo {
 public:
  KDNExpDlgRelExpandInfo();
  KDNExpDlgRelExpandInfo(KDNSchemaRelation* pRelation, unsigned char bUseAsLeftToRightExpand,
                         unsigned char bMultiExpand, unsigned char bShowResultInListWindow,
                         unsigned char bExpandBomChildrenForNonBom, unsigned char bMultiExpandLevelsSet,
                         int iMultiExpandLevelsValue, unsigned char bExecutedFromQueryDialog);
  KDNExpDlgRelExpandInfo(const KDNExpDlgRelExpandInfo& iOther);
  KDNExpDlgRelExpandInfo& operator=(const KDNExpDlgRelExpandInfo& iOther);
  // Forgets the relation; frees nothing.
  virtual ~KDNExpDlgRelExpandInfo();

  KDNSchemaRelation* GetRelationPtr() const { return m_pRelation; }
  unsigned char UseAsLeftToRightExpand() const { return m_bUseAsLeftToRightExpand; }
  unsigned char IsMultiExpand() const { return m_bMultiExpand; }
  void SetMultiExpandValue(unsigned char bMultiExpand) { m_bMultiExpand = bMultiExpand; }
  unsigned char ShowResultInListView() const { return m_bShowResultInListWindow; }
  unsigned char ExpandBomChildrenForNonBom() const { return m_bExpandBomChildrenForNonBom; }
  unsigned char MultiExpandLevelsSet() const { return m_bMultiExpandLevelsSet; }
  void SetMultiExpandLevelsSet(unsigned char bLevelsSet) { m_bMultiExpandLevelsSet = bLevelsSet; }
  int MultiExpandLevelsValue() const { return m_iMultiExpandLevelsValue; }
  void SetMultiExpandLevelsValue(int iLevels) { m_iMultiExpandLevelsValue = iLevels; }
  unsigned char GetExecutedFromQueryDialog() const { return m_bExecutedFromQueryDialog; }
  void SetExecutedFromQueryDialog() { m_bExecutedFromQueryDialog = 1; }

  // For traces: "'<relation name or NULL>' / UseAsLeftToRightExpand:'TRUE' /
  // MultiExpand:'...' / ShowResultInListWindow:'...' /
  // ExpandBomChildrenForNonBom:'...' / MultiExpandLevelsSet:'...'" (the level
  // count and the query-dialog flag are not shown).
  CATUnicodeString ToString() const;

 private:
  KDNSchemaRelation* m_pRelation;
  unsigned char m_bUseAsLeftToRightExpand;
  unsigned char m_bMultiExpand;
  unsigned char m_bShowResultInListWindow;
  unsigned char m_bExpandBomChildrenForNonBom;
  unsigned char m_bMultiExpandLevelsSet;
  int m_iMultiExpandLevelsValue;
  unsigned char m_bExecutedFromQueryDialog;
};

#endif
