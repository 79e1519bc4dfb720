#ifndef KDNPsnNodeForUpdatePlacements_h
#define KDNPsnNodeForUpdatePlacements_h
// The placements an update record collected for one run: deleted with the
// last record copy that shares them.

#include <vector>

class CATMathTransformation;

class KDNPsnNodeForUpdatePlacements {
 public:
  KDNPsnNodeForUpdatePlacements() = default;
  KDNPsnNodeForUpdatePlacements(const KDNPsnNodeForUpdatePlacements&) = delete;
  KDNPsnNodeForUpdatePlacements& operator=(const KDNPsnNodeForUpdatePlacements&) = delete;
  ~KDNPsnNodeForUpdatePlacements();

  std::vector<CATMathTransformation*> m_Trafos;
};

#endif
