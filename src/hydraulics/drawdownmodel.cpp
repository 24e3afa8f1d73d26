// SPDX-License-Identifier: MIT
// The drawdown model: the project's terms and images, evaluated at any points and times (std only).
#include "hydraulics/drawdownmodel.h"

#include "core/floatround.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/projectinput.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/solution.h"
#include "hydraulics/superposition.h"
#include "hydraulics/welldrawdown.h"

#include <algorithm>
#include <cmath>

namespace sorvan {

AquiferParameters AquiferParameters::of(const ProjectData& data, const ProjectExtensions& extensions)
{
    AquiferParameters p;
    p.transmissivity = data.transmissivity;
    p.storativity = data.storativity;
    p.aquitardK = data.aquitardK;
    p.aquitardThickness = data.aquitardThickness;
    p.horizontalK = data.horizontalK;
    p.verticalK = data.verticalK;
    p.specificYield = data.specificYield;
    p.aquiferThickness = data.aquiferThickness;
    p.aquitardSpecificStorage = extensions.aquitardStorage.specificStorage;
    return p;
}

void AquiferParameters::applyTo(ProjectData& data) const
{
    data.transmissivity = transmissivity;
    data.storativity = storativity;
    data.aquitardK = aquitardK;
    data.aquitardThickness = aquitardThickness;
    data.horizontalK = horizontalK;
    data.verticalK = verticalK;
    data.specificYield = specificYield;
    data.aquiferThickness = aquiferThickness;
}

struct DrawdownModel::State {
    std::shared_ptr<const ProjectData> data;  // without its drawdown grid
    std::shared_ptr<const ProjectExtensions> extensions;
    std::shared_ptr<const ImageSystem> images;
    detail::Superposition superposition;
    bool computable = false;

    explicit State(const ProjectData& d) : superposition{nullptr, detail::Aquifer(d), 0, nullptr} {}

    void resolve()
    {
        superposition.solution = solutionFor(*data, *extensions);
        superposition.aquifer = detail::Aquifer(*data, superposition.solution, extensions->wellFunctions.set);
        superposition.aquifer.aquitardSpecificStorage = extensions->aquitardStorage.specificStorage;
        superposition.leakage = detail::leakageFactor(*data);
        superposition.images = images.get();
    }

    std::vector<std::vector<PumpingTerm>> termsAt(std::span<const float> times) const
    {
        std::vector<std::vector<PumpingTerm>> groups;
        groups.reserve(times.size());
        for (float t : times)
            groups.push_back(pumpingTerms(*data, *extensions, t));
        return groups;
    }
};

namespace {

std::shared_ptr<const ProjectData> withoutGrid(const ProjectData& data)
{
    // The grid is the one large part and no evaluation reads it.
    auto copy = std::make_shared<ProjectData>(data);
    std::vector<float>().swap(copy->drawdownGrid);
    return copy;
}

} // namespace

DrawdownModel DrawdownModel::buildAsGiven(const ProjectData& data, const ProjectExtensions& extensions,
                                          std::string& problem)
{
    auto state = std::make_shared<State>(data);
    state->data = withoutGrid(data);
    state->extensions = std::make_shared<const ProjectExtensions>(extensions);
    problem.clear();
    if (!extensions.boundaries.empty()) {
        auto images = std::make_shared<ImageSystem>(
            ImageSystem::build(extensions.boundaries.lines, data, extensions, problem));
        if (!images->empty())
            state->images = std::move(images);
    }
    state->resolve();
    state->computable = true;
    DrawdownModel model;
    model.m_state = std::move(state);
    return model;
}

DrawdownModel DrawdownModel::build(const ProjectData& data, const ProjectExtensions& extensions, std::string& problem)
{
    DrawdownModel model = buildAsGiven(data, extensions, problem);
    if (problem.empty())
        problem = projectInputProblem(data, extensions);
    auto& state = const_cast<State&>(*model.m_state);
    state.computable = problem.empty() && state.superposition.solution;
    return model;
}

double DrawdownModel::drawdown(float x, float y, float t) const
{
    const ModelPoint point{x, y};
    float value = 0;
    evaluate(std::span<const ModelPoint>(&point, 1), std::span<const float>(&t, 1), std::span<float>(&value, 1));
    return value;
}

void DrawdownModel::evaluate(std::span<const ModelPoint> points, std::span<const float> times, std::span<float> out) const
{
    evaluate(points, times, out, EvaluationOptions{});
}

void DrawdownModel::evaluate(std::span<const ModelPoint> points, std::span<const float> times, std::span<float> out,
                             const EvaluationOptions& options) const
{
    const State& s = *m_state;
    const std::size_t count = std::min(out.size(), points.size() * times.size());
    std::fill(out.begin(), out.end(), 0.0f);
    if (!s.computable || count < points.size() * times.size())
        return;
    std::vector<double> values(count);
    detail::EvaluationControl control;
    control.options = options;
    detail::superpose(s.superposition, points, s.termsAt(times), true, values, control);
    for (std::size_t m = 0; m < count; ++m)
        out[m] = toFloat(values[m]);
}

void DrawdownModel::unitResponses(std::span<const int> wells, std::span<const ModelPoint> points, float t,
                                  std::span<double> out) const
{
    const State& s = *m_state;
    std::fill(out.begin(), out.end(), 0.0);
    if (!s.computable || out.size() < wells.size() * points.size())
        return;
    const ProjectData& d = *s.data;
    std::vector<std::vector<PumpingTerm>> groups(wells.size());
    for (std::size_t w = 0; w < wells.size(); ++w) {
        const int k = wells[w];
        if (k >= 0 && k < detail::existingWellCount(d))
            groups[w].push_back(PumpingTerm{d.wellX[std::size_t(k)], d.wellY[std::size_t(k)], 1.0f, t, k});
    }
    detail::EvaluationControl control;
    detail::superpose(s.superposition, points, groups, false, out.first(wells.size() * points.size()), control);
}

DrawdownModel DrawdownModel::withAquifer(const AquiferParameters& parameters) const
{
    auto state = std::make_shared<State>(*m_state);
    auto data = std::make_shared<ProjectData>(*m_state->data);
    parameters.applyTo(*data);
    state->data = std::move(data);
    // The storage lives with the extensions, and with it the solution.
    if (parameters.aquitardSpecificStorage != m_state->extensions->aquitardStorage.specificStorage) {
        auto extensions = std::make_shared<ProjectExtensions>(*m_state->extensions);
        extensions->aquitardStorage.specificStorage = parameters.aquitardSpecificStorage;
        state->extensions = std::move(extensions);
    }
    state->resolve();
    const ProjectData& d = *state->data;
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    state->computable = m_state->computable && positive(d.transmissivity) && positive(d.storativity) &&
                        state->superposition.solution->inputProblem(d).empty();
    DrawdownModel model;
    model.m_state = std::move(state);
    return model;
}

const ProjectData& DrawdownModel::data() const { return *m_state->data; }
const ProjectExtensions& DrawdownModel::extensions() const { return *m_state->extensions; }
bool DrawdownModel::computable() const { return m_state->computable; }
const detail::Superposition& DrawdownModel::superposition() const { return m_state->superposition; }
std::vector<std::vector<PumpingTerm>> DrawdownModel::termsAt(std::span<const float> times) const
{
    return m_state->termsAt(times);
}

}  // namespace sorvan
