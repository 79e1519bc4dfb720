#ifndef PsnToBom_h
#define PsnToBom_h
// The record of one product in the mapping of the CAD structure to the PDM
// part BOM. The mapping (KDNSyncToBom) owns its records; hash-table values
// only point to them.

class PsnToBom {
 public:
  PsnToBom() = default;
  virtual ~PsnToBom() = default;
};

#endif
