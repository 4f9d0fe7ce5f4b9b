// Base of classes whose objects must not be copied or assigned.
#pragma once

namespace kx::code {

class Uncopyable {
public:
    Uncopyable(const Uncopyable&) = delete;
    Uncopyable& operator=(const Uncopyable&) = delete;

protected:
    Uncopyable() = default;
    virtual ~Uncopyable() = default;
};

}  // namespace kx::code
