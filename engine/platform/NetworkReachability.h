#pragma once
// Whether the internet can be reached, and how. The front end sets it; the cross-promotion
// catalogue only downloads its images when it is reachable.

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

}  // namespace engine
