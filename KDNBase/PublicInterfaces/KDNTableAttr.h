#ifndef KDNTableAttr_h
#define KDNTableAttr_h
// A node attribute holding a table of texts (type "GenericTable"): one child
// "v" per cell, its XML attribute "row" the row number in decimal from "0", the
// cells of a row in column order. The number of columns is the number of cells
// of row "0"; both counts are computed once and kept. Columns and rows count
// from 0, and the column always comes first.
//
// The cells are collected once, at the first demand after binding, and kept
// sorted by their "row" text: reading cell after cell costs one walk of the
// children in all. No operation adds or removes cells.

#include <memory>

#include "KDNNodeAttr.h"

class KDNTableAttr : public KDNNodeAttr {
 public:
  explicit KDNTableAttr(const CATIDOMElement_var* pspIDOMElement);
  ~KDNTableAttr() override;

  HRESULT GetNumberOfColumns(int* pNumberOfColumns);
  // Fails ("Remainder == 0") when the cells do not fill whole rows.
  HRESULT GetNumberOfRows(int* pNumberOfRows);
  // The cell text as stored. A cell that its row does not have is refused.
  HRESULT GetValue(int Column, int Row, CATUnicodeString* pusValue);
  HRESULT SetValue(int Column, int Row, const CATUnicodeString& usValue);

 private:
  struct CellIndex;
  HRESULT GetDomElement(int Column, int Row, CATIDOMElement_var* pspIDOMElement);
  // The cells, collected when needed.
  HRESULT GetCellIndex(const CellIndex** ppCellIndex);

  int m_iNumberOfColumns;
  int m_iNumberOfRows;
  std::shared_ptr<CellIndex> m_spCellIndex;
};

class CATListPtrKDNTableAttr : public CATListPtr<KDNTableAttr> {
 public:
  using CATRawColl<KDNTableAttr*>::CATRawColl;
};

#endif
