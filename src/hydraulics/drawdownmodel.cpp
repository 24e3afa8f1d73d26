// SPDX-License-Identifier: MIT
// The drawdown model: the project's terms and images, evaluated at any points and times (std only).
#include "hydraulics/drawdownmodel.h"

#include "hydraulics/imagegrid.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/projectinput.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/unconfined.h"
#include "hydraulics/welldrawdown.h"

#include <algorithm>

namespace sorvan {

AquiferParameters AquiferParameters::of(const ProjectData& data, const ProjectExtensions&)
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
    ProjectData data;
    ProjectExtensions extensions;
    bool computable = false;
    ImageSystem images;
};

namespace {

bool knownType(int type)
{
    return type == kTheisConfined || type == kUnconfined || type == kLeakyConfined;
}

double superpose(const ProjectData& data, const ImageSystem& images, const std::vector<PumpingTerm>& terms,
                 WellFunctionSet set, float x, float y)
{
    const detail::Aquifer aquifer(data, set);
    const double leakage = detail::leakageFactor(data);
    const double* weights = stehfestWeights12().data();
    if (!images.empty())
        return detail::drawdownWithImages(images, terms, aquifer, leakage, x, y, [&](float r, float rOverB, float t) {
            return detail::wellFunctionValue(aquifer, r, t, rOverB, weights);
        });
    float element = 0;
    for (const PumpingTerm& term : terms) {
        const double r = detail::distance(term.x, term.y, x, y);
        const float rOverB = detail::leakageParameter(r, leakage);
        const double w = detail::wellFunctionValue(aquifer, toFloat(r), term.elapsed, rOverB, weights);
        detail::accumulate(element, detail::drawdownOfValue(w, term.q, aquifer));
    }
    return element;
}

} // namespace

DrawdownModel DrawdownModel::build(const ProjectData& data, const ProjectExtensions& extensions, std::string& problem)
{
    auto state = std::make_shared<State>();
    state->data = data;
    state->extensions = extensions;
    problem = projectInputProblem(data, extensions);
    state->computable = problem.empty() && knownType(data.aquiferType);
    if (state->computable && !extensions.boundaries.empty())
        state->images = ImageSystem::build(extensions.boundaries.lines, data, extensions, problem);
    state->computable = state->computable && problem.empty();
    DrawdownModel model;
    model.m_state = std::move(state);
    return model;
}

double DrawdownModel::drawdown(float x, float y, float t) const
{
    const State& s = *m_state;
    if (!s.computable)
        return 0;
    return superpose(s.data, s.images, pumpingTerms(s.data, s.extensions, t), s.extensions.wellFunctions.set, x, y);
}

void DrawdownModel::evaluate(std::span<const ModelPoint> points, std::span<const float> times, std::span<float> out) const
{
    const State& s = *m_state;
    std::fill(out.begin(), out.end(), 0.0f);
    if (!s.computable)
        return;
    for (std::size_t n = 0; n < times.size(); ++n) {
        const std::vector<PumpingTerm> terms = pumpingTerms(s.data, s.extensions, times[n]);
        for (std::size_t p = 0; p < points.size(); ++p)
            out[p * times.size() + n] =
                toFloat(superpose(s.data, s.images, terms, s.extensions.wellFunctions.set, points[p].x, points[p].y));
    }
}

void DrawdownModel::unitResponses(std::span<const int> wells, std::span<const ModelPoint> points, float t,
                                  std::span<double> out) const
{
    const State& s = *m_state;
    std::fill(out.begin(), out.end(), 0.0);
    if (!s.computable)
        return;
    for (std::size_t w = 0; w < wells.size(); ++w) {
        const int k = wells[w];
        if (k < 0 || k >= detail::existingWellCount(s.data))
            continue;
        const std::vector<PumpingTerm> terms{
            PumpingTerm{s.data.wellX[std::size_t(k)], s.data.wellY[std::size_t(k)], 1.0f, t, k}};
        for (std::size_t p = 0; p < points.size(); ++p)
            out[p * wells.size() + w] =
                superpose(s.data, s.images, terms, s.extensions.wellFunctions.set, points[p].x, points[p].y);
    }
}

DrawdownModel DrawdownModel::withAquifer(const AquiferParameters& parameters) const
{
    auto state = std::make_shared<State>(*m_state);
    parameters.applyTo(state->data);
    state->computable = knownType(state->data.aquiferType) && projectInputProblem(state->data).empty() &&
                        m_state->computable;
    DrawdownModel model;
    model.m_state = std::move(state);
    return model;
}

const ProjectData& DrawdownModel::data() const { return m_state->data; }
const ProjectExtensions& DrawdownModel::extensions() const { return m_state->extensions; }

}  // namespace sorvan
