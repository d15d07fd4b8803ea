#pragma once

namespace Common::Data {

/// What every table can do without knowing its row type.
class IStaticDataBase {
public:
    virtual ~IStaticDataBase() = default;
    /// Reads the table again (two header lines), if it has been initialised.
    virtual void Reload() = 0;
};

}  // namespace Common::Data
