/*
 * Builds a handler descriptor and sorts its parameter list into a shape once, at construction, for
 * GetShape to return.
 */
#include "framework/event/MethodInfo.h"

namespace Vesk::Event {

MethodInfo::MethodInfo(std::string name, bool isStatic, std::vector<ParameterInfo> parameters, Invoker invoke)
    : m_Name(std::move(name)), m_IsStatic(isStatic), m_Parameters(std::move(parameters)), m_Invoke(std::move(invoke)) {
    // A lone std::any vector gives ArgumentArray; the same vector followed by an int gives
    // Parameters.
    if (m_Parameters.empty()) m_Shape = Shape::NoParameters;
    else if (m_Parameters.size() == 1 && m_Parameters[0].Type == typeid(std::vector<std::any>))
        m_Shape = Shape::ArgumentArray;
    else if (m_Parameters.size() == 1 && m_Parameters[0].Type == typeid(EventArgs)) m_Shape = Shape::EventArgsObject;
    else m_Shape = Shape::Parameters;
}

}  // namespace Vesk::Event
