// The game's online object: the usage report and the community-group check.
#pragma once

namespace pollimo::online {

class Network {
public:
    virtual void sendStats() = 0;
    virtual void checkGroupMembership() = 0;
    virtual ~Network() = default;
};

}  // namespace pollimo::online
