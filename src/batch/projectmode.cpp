// SPDX-License-Identifier: MIT
// sorvan-batch's project mode: read a project file, compute it if needed, write its outputs.
#include "batch/modes.h"

#include "batch/batchexport.h"
#include "batch/gisloader.h"
#include "batch/solverloader.h"
#include "export/coordinatesystem.h"
#include "hydraulics/aquiferfit.h"
#include "hydraulics/designsolver.h"
#include "hydraulics/accuracymeasure.h"
#include "hydraulics/ensureresults.h"
#include "hydraulics/fitparameters.h"
#include "hydraulics/hydrographs.h"
#include "hydraulics/maptimes.h"
#include "hydraulics/projectinput.h"
#include "hydraulics/progress.h"
#include "hydraulics/projectchecks.h"
#include "hydraulics/solution.h"
#include "core/numbertext.h"
#include "model/projectdata.h"
#include "model/observationcsv.h"
#include "model/projectfile.h"
#include "model/receptors.h"
#include "render/maplevels.h"
#include "model/units.h"
#include "report/accuracyline.h"
#include "report/fitreport.h"
#include "report/designreport.h"
#include "report/hydrographcsv.h"
#include "report/reportwriter.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>

namespace sorvan::batch {

namespace {

// Runs one project from its file to its outputs. The options are parsed and cross-checked first,
// then the project is read into the process-wide records, which the later steps read or change in
// place. Observations, fit, coordinate system, design, computation, accuracy and checks come
// before the outputs in that order, since each may depend on what an earlier one left behind.
// Helpers report failure as a message and an empty string means success; a message ends the run
// with status 1 or 2, except for a base map's, which is only a warning. Files written before a
// failure stay.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
// Bounds the memory a picture can ask for: 10000 x 10000 pixels at 24 bits each are already about
// 300 MB.
constexpr int kMaxImageSide = 10000;

// An optional without a value means the option was not given, which is also how parseArguments
// notices a second use. Width and height always hold a value, so --size needs a flag of its own
// there, and --observations may be repeated and so collects into a list.
struct ProjectOptions {
    std::string projectPath;
    bool recompute = false;
    std::optional<std::string> reportPath, gridPath, savePath, bmpPath, emfPath, hydrographsPath;
    std::optional<std::string> geotiffPath, contoursPath, wellsPath, crs;
    std::optional<std::vector<float>> times, mapTimes;
    std::optional<WellFunctionSet> wellFunctions;
    bool accuracy = false;
    bool checks = false;
    std::optional<ReceptorStatus> failOn;
    bool design = false;
    std::optional<std::string> designReportPath;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::vector<std::string> observationPaths;
    std::optional<FitRequest> fit;
    std::optional<std::string> fitReportPath, fitResiduals, fitWindow;
};

// One side of --size: 1 to 5 decimal digits, nothing else.
bool readSide(const std::string& text, int& value)
{
    // Five digits are enough for the largest side and keep the number, at most 99999, well inside
    // an int before the range is tested.
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // The digits-only loop above has already refused signs, spaces and fractions, so the lenient
    // reader sees nothing but digits. 0 and 10001 are refused here.
    return readLenientInt(text, value) && value >= 1 && value <= kMaxImageSide;
}

bool readSize(const std::string& text, int& width, int& height)
{
    // The split is at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2"
    // as the height, which readSide refuses. Width may already be overwritten when the height
    // fails, so the caller must not go on after false.
    const auto x = text.find('x');
    return x != std::string::npos && readSide(text.substr(0, x), width)
        && readSide(text.substr(x + 1), height);
}

// A comma-separated list; false when an item is empty.
bool splitList(const std::string& text, std::vector<std::string>& items)
{
    // For "5,10" the first pass finds the comma at 1, stores "5" and moves start to 2; the second
    // finds no comma, stores "10" and ends. After a trailing comma start equals the length of the
    // text, where substr still gives an empty string, so "5," is refused. The items read so far,
    // with the empty one, stay in the list.
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (items.back().empty())
            return false;
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// --times T1,T2,... (and --map-times): numbers in the project's time unit, above 0 and
// increasing.
std::string readTimes(const std::string& text, std::vector<float>& times, const std::string& option = "--times")
{
    // An empty item ends the list and is refused below as not a number.
    std::vector<std::string> pieces;
    splitList(text, pieces);
    for (const std::string& piece : pieces) {
        float value = 0;
        if (!readStrictFloat(piece, value))
            return option + ": \"" + piece + "\" is not a number";
        times.push_back(value);
    }
    // Runs on the whole list once each item is known to be a number, because the order of the
    // times can only be judged together.
    if (const std::string problem = outputTimesProblem(times); !problem.empty())
        return option + ": " + problem;
    return {};
}

// --fit, --fit-residuals and --fit-window into options.fit.
std::string readFitOptions(ProjectOptions& options)
{
    // Called after the last argument has been read, so --fit may stand before or after the options
    // that depend on it.
    if (!options.fit) {
        if (options.fitReportPath)
            return "--fit-report needs --fit";
        if (options.fitResiduals)
            return "--fit-residuals needs --fit";
        if (options.fitWindow)
            return "--fit-window needs --fit";
        return {};
    }
    if (options.fitResiduals && !fitResidualsFromName(*options.fitResiduals, options.fit->residuals))
        return "--fit-residuals must be linear or log, not " + *options.fitResiduals;
    if (options.fitWindow) {
        std::vector<std::string> ends;
        float from = 0, to = 0;
        // The negated comparison also refuses a NaN, for which from <= to is false. Equal ends
        // pass and keep a single time.
        if (!splitList(*options.fitWindow, ends) || ends.size() != 2 || !readStrictFloat(ends[0], from)
            || !readStrictFloat(ends[1], to) || !(from <= to))
            return "--fit-window must be T1,T2 with T1 <= T2, not " + *options.fitWindow;
        options.fit->from = from;
        options.fit->to = to;
    }
    return {};
}

// Fills options from args; returns the usage message, empty when the arguments are sound.
std::string parseArguments(const std::vector<std::string>& args, ProjectOptions& options)
{
    // Guards the read of args[0] below; main itself does not call the mode with an empty list.
    if (args.empty())
        return "missing project file";
    options.projectPath = args[0];
    bool sizeGiven = false;
    for (std::size_t k = 1; k < args.size(); ++k) {
        // A reference into args, which is not changed here, so it still names the option after k
        // has moved on to the value.
        const std::string& option = args[k];
        if (option == "--recompute") {
            options.recompute = true;
            continue;
        }
        if (option == "--accuracy") {
            options.accuracy = true;
            continue;
        }
        if (option == "--checks") {
            options.checks = true;
            continue;
        }
        if (option == "--design") {
            options.design = true;
            continue;
        }
        // Stays null for the options that are parsed by their own blocks below. Each such block
        // has to end in continue or return, because the code after them dereferences target. A new
        // option with a plain text value needs only a branch in this chain; one with its own
        // parsing must also be added to the exclusion list at its end.
        std::optional<std::string>* target = nullptr;
        if (option == "--report")
            target = &options.reportPath;
        else if (option == "--grid")
            target = &options.gridPath;
        else if (option == "--save")
            target = &options.savePath;
        else if (option == "--bmp")
            target = &options.bmpPath;
        else if (option == "--emf")
            target = &options.emfPath;
        else if (option == "--geotiff")
            target = &options.geotiffPath;
        else if (option == "--contours")
            target = &options.contoursPath;
        else if (option == "--wells")
            target = &options.wellsPath;
        else if (option == "--crs")
            target = &options.crs;
        else if (option == "--hydrographs")
            target = &options.hydrographsPath;
        else if (option == "--fit-report")
            target = &options.fitReportPath;
        else if (option == "--fit-residuals")
            target = &options.fitResiduals;
        else if (option == "--fit-window")
            target = &options.fitWindow;
        else if (option == "--design-report")
            target = &options.designReportPath;
        else if (option != "--size" && option != "--times" && option != "--map-times" && option != "--well-functions"
                 && option != "--observations" && option != "--fit" && option != "--fail-on")
            return option.size() > 1 && option[0] == '-' ? "unknown option " + option
                                                         : "unexpected argument " + option;
        // An empty value is refused like a missing one. A value is not checked for a leading dash,
        // so "--report --grid" takes "--grid" as the report's file name.
        if (k + 1 >= args.size() || args[k + 1].empty())
            return option + " needs a value";
        const std::string& value = args[++k];
        if (option == "--observations") {
            options.observationPaths.push_back(value);
            continue;
        }
        if (option == "--fit") {
            if (options.fit)
                return "--fit given twice";
            options.fit.emplace();
            if (!splitList(value, options.fit->parameters))
                return "--fit needs parameter names separated by commas, not " + value;
            // Names are checked while parsing, so a misspelt one is a usage error with status 2
            // before the project is opened.
            for (const std::string& name : options.fit->parameters)
                if (!findFitParameter(name))
                    return "--fit: " + name + " is not one of transmissivity, storativity, aquitardK, "
                                              "aquitardSpecificStorage, horizontalK, specificYield, verticalK";
            continue;
        }
        if (option == "--well-functions") {
            if (options.wellFunctions)
                return "--well-functions given twice";
            WellFunctionSet set = WellFunctionSet::documented;
            if (!wellFunctionSetFromName(value, set))
                return "--well-functions must be exact or documented, not " + value;
            options.wellFunctions = set;
            continue;
        }
        if (option == "--fail-on") {
            if (options.failOn)
                return "--fail-on given twice";
            ReceptorStatus status = ReceptorStatus::ok;
            // ok is a name the reader knows but no status to fail on, so it is refused together
            // with the unknown names.
            if (!receptorStatusFromName(value, status) || status == ReceptorStatus::ok)
                return "--fail-on must be exceeded or at-risk, not " + value;
            options.failOn = status;
            continue;
        }
        if (option == "--times") {
            if (options.times)
                return "--times given twice";
            options.times.emplace();
            if (const std::string problem = readTimes(value, *options.times); !problem.empty())
                return problem;
            continue;
        }
        if (option == "--map-times") {
            if (options.mapTimes)
                return "--map-times given twice";
            options.mapTimes.emplace();
            if (const std::string problem = readTimes(value, *options.mapTimes, option); !problem.empty())
                return problem;
            continue;
        }
        // Accepted without --bmp or --emf too, where the size simply has no effect.
        if (option == "--size") {
            if (sizeGiven)
                return "--size given twice";
            sizeGiven = true;
            if (!readSize(value, options.width, options.height))
                return "--size must be WxH with W and H from 1 to " + std::to_string(kMaxImageSide) + ", not "
                    + value;
            continue;
        }
        // Reached only by options with a target, whose text is stored as given; paths are not
        // tested until they are used.
        if (target->has_value())
            return option + " given twice";
        *target = value;
    }
    // Dependencies between options wait until the loop is over, so their order on the command line
    // does not matter.
    if (options.designReportPath && !options.design)
        return "--design-report needs --design";
    if (options.mapTimes && !options.geotiffPath && !options.contoursPath)
        return "--map-times needs --geotiff or --contours";
    return readFitOptions(options);
}

// --accuracy of a solution the table gives one form: "Leaky with aquitard storage: one form, ...".
std::string oneFormLine(const Solution* solution)
{
    // Without a solution the generic name stands in, so there is a first letter to raise. The cast
    // to unsigned char is needed because toupper is undefined for negative char values.
    std::string name = solution ? solution->name : "the solution";
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name + ": one form, nothing to compare";
}

// Also serves failures that concern no file, such as a fit that did not converge or an impossible
// design: they share status 1.
int fileError(const std::string& message)
{
    std::cerr << "sorvan-batch: " << message << "\n";
    return kExitFileError;
}

// --fail-on: the receptors at `threshold` or worse named on standard error, and status 3.
int receptorExit(const std::string& projectPath, const ProjectData& data, const ProjectExtensions& extensions,
                 ReceptorStatus threshold)
{
    // Nothing to check is not a failure: the user is told on standard error and the status stays
    // 0.
    if (extensions.receptors.empty()) {
        std::cerr << "sorvan-batch: " << projectPath << ": the project has no receptor wells; --fail-on has nothing to check\n";
        return kExitOk;
    }
    std::string failing;
    int count = 0;
    // A receptor without a status is passed over and cannot fail the run. count++ yields 0 for the
    // first name, so the separator appears only from the second one on.
    for (const ReceptorResult& result : receptorResults(data, extensions))
        if (result.status && *result.status >= threshold) {
            failing += std::string(count++ ? ", " : "") + result.name + " " + receptorStatusName(*result.status);
        }
    if (count == 0)
        return kExitOk;
    // The words "or worse" are left out for exceeded, as there is no worse status to include.
    std::cerr << "sorvan-batch: " << projectPath << ": " << count << (count == 1 ? " receptor" : " receptors")
              << " " << receptorStatusName(threshold) << (threshold == ReceptorStatus::exceeded ? "" : " or worse")
              << " (" << failing << ")\n";
    return kExitReceptors;
}

} // namespace

int runProjectMode(const std::vector<std::string>& args)
{
    ProjectOptions options;
    if (const std::string problem = parseArguments(args, options); !problem.empty())
        return usageError(problem);

    // These must be the process-wide records and not local copies: writeMapBmp and writeMapEmf
    // take no project and draw whatever projectData() holds.
    ProjectData& data = projectData();
    ProjectExtensions& extensions = projectExtensions();
    if (!initProjectData(data))
        return fileError(options.projectPath + ": there is not enough memory for the initial grid");

    // As the desktop's Open: the file's values, in calculation units, a project present.
    data.docFlagA = 0;
    if (const ProjectFileResult read = readProjectFile(options.projectPath, data, extensions); !read)
        return fileError(read.message);
    // Set only once the file has been read; the flag is 0 during the reading, and a failed read
    // returns before this line.
    data.docFlagA = 1;
    // Replaces the project's own times in memory, so the steps after this that take extensions see
    // the times of the command line.
    if (options.times)
        extensions.outputTimes = *options.times;
    // A base map that cannot be read leaves the map without it, as the desktop does.
    const std::string projectFolder = std::filesystem::absolute(options.projectPath).parent_path().string();
    // The GIS module is loaded here only for a project that names a base map. Failing to load the
    // module and failing to read the picture end in the same warning, and the run goes on.
    if (extensions.map.baseMap.used()) {
        std::string problem;
        if (const GisFunctions* gis = gisFunctions(problem))
            problem = gis->loadBaseMap(data, extensions, projectFolder);
        if (!problem.empty())
            std::cerr << "sorvan-batch: " << options.projectPath << ": " << problem << "\n";
    }

    // Observation files replace the stored series of their names; then the fit starts from
    // the project's values and, when it converges, leaves the fitted ones in the project.
    if (!options.observationPaths.empty()) {
        // Collects the series of all the files. They reach the project only after the last file
        // has been read, so a bad file stops the run before any stored series is replaced.
        std::vector<ObservationSeries> read;
        const std::vector<std::string> names = observationSiteNames(data, extensions);
        useUserUnits(data);
        for (const std::string& path : options.observationPaths)
            if (const std::string problem = readObservationCsvFile(path, data, names, read); !problem.empty())
                return fileError(problem);
        mergeObservations(extensions.observations, read);
        // Stored series of other names and the files' together may pass what a project
        // holds; a --save would write a file that cannot be opened.
        if (const std::string problem = observationsProblem(extensions.observations); !problem.empty())
            return fileError(options.projectPath + ": with the observation files: " + problem);
    }
    if (options.fit) {
        // The result is kept in latestFit(), and fit is only a reference to it, so it remains
        // available there after this block ends.
        const FitResult& fit = latestFit().emplace(fitAquifer(data, extensions, *options.fit));
        if (!fit.problem.empty())
            return fileError(options.projectPath + ": " + fit.problem);
        std::cout << fitTableText(fit);
        std::string reason;
        // Written before the test for convergence, so a fit that ran but did not converge still
        // leaves its table and its report for the user to look at. A fit that could not run at all
        // has returned above and writes neither.
        if (options.fitReportPath && !writeFitReportFile(*options.fitReportPath, fit, reason))
            return fileError(*options.fitReportPath + ": " + reason);
        if (!fit.converged)
            return fileError(options.projectPath + ": the fit did not converge in " + std::to_string(fit.iterations)
                             + " iterations");
        // The units are switched before the fitted values go in, and the results are then marked
        // invalid, because the stored drawdowns belong to the parameters from before the fit.
        useUserUnits(data);
        fit.fitted.applyTo(data);
        data.resultsValid = 0;
    }

    // The coordinate system before anything runs: an unknown one writes no file at all.
    // --crs stands in for the project's own for this run only (a --save keeps the project's).
    const bool gisExport = options.geotiffPath || options.contoursPath || options.wellsPath;
    CoordinateSystem crs;
    // Stays null when no GIS output and no --crs is asked for. The writers below call through it
    // without a test, which holds because each of their three paths makes gisExport true, and a
    // failed load returns here.
    const GisFunctions* gis = nullptr;
    // --crs alone is enough to load the module and check the code, even when no GIS file is
    // written.
    if (options.crs || gisExport) {
        std::string message;
        if (!(gis = gisFunctions(message)))
            return fileError(message);
        // The project's path is put before the message only when the project's own coordinate
        // system is at fault; one from --crs has nothing to do with the file.
        if (!gis->resolveCoordinateSystem(options.crs ? *options.crs : extensions.crs, crs, message))
            return fileError(options.crs ? message : options.projectPath + ": " + message);
    }

    // Results in the file may come from the other set of well functions, and the readout
    // exists only for a computation: both compute again.
    if (options.wellFunctions)
        extensions.wellFunctions.set = *options.wellFunctions;
    // The checks read the accuracy readout, which only a computation gives.
    if (options.recompute || options.wellFunctions || options.accuracy || options.checks)
        data.resultsValid = 0;
    // The report's design section solves the design again; without the solvers it would hold
    // only why, so the run stops before it writes anything.
    if (options.reportPath && !extensions.design.empty()) {
        std::string problem;
        if (!solversLoaded(problem))
            return fileError(options.projectPath + ": " + problem);
    }
    // The design with the run's well functions, before the computation, so the report, the
    // map and --save are those of the chosen rates.
    if (options.design) {
        const DesignSolution solution = solveDesign(data, extensions);
        std::string reason;
        // The design report comes before both tests below, so it is written for a design that has
        // a problem or is impossible as well.
        if (options.designReportPath && !writeDesignReportFile(*options.designReportPath, solution, reason))
            return fileError(*options.designReportPath + ": " + reason);
        if (!solution.problem.empty())
            return fileError(options.projectPath + ": " + solution.problem);
        std::cout << designSolutionText(solution, lengthUnitSymbol(data));
        // Unlike a problem, this is an answer: the design was solved and no rates meet the
        // targets. The solution has been printed by now, and the rates are left unapplied.
        if (!solution.feasible)
            return fileError(options.projectPath + ": the design is impossible: " + solution.reason);
        applyDesignRates(data, solution);
    }
    // Refused inputs would compute to NaN or infinity; say why instead.
    NullProgress progress;
    // Everything that changes the inputs has to stand above this call, and everything that reads
    // drawdowns below it. Clearing resultsValid earlier is what makes it compute again when the
    // file already holds results.
    if (const std::string problem = ensureResults(data, extensions, progress); !problem.empty())
        return fileError(options.projectPath + ": " + problem);
    if (options.accuracy) {
        // Stored in the project's extensions so that the checks and the report, which come later,
        // can read it. An empty line from accuracyReportLine means there is no second form to
        // compare with, and oneFormLine says so instead.
        extensions.wellFunctions.readout = measureAccuracy(data, extensions, progress);
        const std::string line = accuracyReportLine(data, extensions.wellFunctions);
        std::cout << (line.empty() ? oneFormLine(solutionFor(data, extensions)) : line) << "\n";
    }
    // Keeps "not asked for" apart from "nothing found": without --checks the report gets a null
    // pointer, while checks that found nothing pass it an empty list.
    std::optional<std::vector<CheckFinding>> findings;
    if (options.checks) {
        findings = projectChecks(data, extensions);
        for (const CheckFinding& finding : *findings)
            std::cout << checkLine(finding) << "\n";
    }
    // In calculation units, before the report leaves the values in user units.
    if (options.hydrographsPath) {
        useCalculationUnits(data);
        // The inputs are tested before computeHydrographs runs, so a refused project gives a
        // message and no CSV file.
        if (const std::string problem = hydrographInputProblem(data, extensions); !problem.empty())
            return fileError(options.projectPath + ": " + problem);
        std::string reason;
        if (!writeHydrographCsvFile(*options.hydrographsPath, data, computeHydrographs(data, extensions), reason))
            return fileError(*options.hydrographsPath + ": " + reason);
    }

    // The map first: it is drawn from the values as the computation left them.
    std::string reason;
    // Each path is tested first, so an output that was not asked for is skipped without a call.
    // The first writer that fails ends the run, and the outputs after it are not written.
    if (options.bmpPath && !writeMapBmp(*options.bmpPath, options.width, options.height, reason))
        return fileError(*options.bmpPath + ": " + reason);
    if (options.emfPath && !writeMapEmf(*options.emfPath, options.width, options.height, reason))
        return fileError(*options.emfPath + ": " + reason);
    if (options.gridPath && !writeSurferGridFile(*options.gridPath, data, reason))
        return fileError(*options.gridPath + ": " + reason);
    // The lines of the map's own levels, those of the map options when the project has them;
    // with --map-times the same levels at every time.
    const std::vector<float> levels = mapLevels(data, extensions.map.levels);
    // The grids are computed into a list of their own and data is passed on beside them. Grids,
    // descriptions and times run in parallel: entry k of each belongs to the k-th time of
    // --map-times, so none may be sorted or filtered alone.
    if (options.mapTimes) {
        std::vector<std::vector<float>> grids;
        if (const std::string problem = computeGridsAtTimes(data, extensions, *options.mapTimes, grids); !problem.empty())
            return fileError(options.projectPath + ": " + problem);
        std::vector<std::string> descriptions;
        // A time of 2.5 gives "drawdown at t = 2.5 " followed by the symbol of the project's time
        // unit, one text for each band.
        for (float t : *options.mapTimes)
            descriptions.push_back("drawdown at t = " + shortestFloatText(t) + " " + timeUnitSymbol(data));
        if (options.geotiffPath && !gis->writeDrawdownGeoTiffBands(*options.geotiffPath, data, crs.wkt, grids, descriptions, reason))
            return fileError(*options.geotiffPath + ": " + reason);
        if (options.contoursPath
            && !gis->writeContourLinesAtTimes(*options.contoursPath, data, levels, grids, *options.mapTimes, crs.wkt, reason))
            return fileError(*options.contoursPath + ": " + reason);
    } else {
        if (options.geotiffPath && !gis->writeDrawdownGeoTiff(*options.geotiffPath, data, crs.wkt, {}, reason))
            return fileError(*options.geotiffPath + ": " + reason);
        if (options.contoursPath && !gis->writeContourLines(*options.contoursPath, data, levels, crs.wkt, reason))
            return fileError(*options.contoursPath + ": " + reason);
    }
    if (options.wellsPath && !gis->writeWells(*options.wellsPath, data, extensions, crs.wkt, reason))
        return fileError(*options.wellsPath + ": " + reason);
    // Comes after the map, the grid and the GIS files because the report leaves the values in user
    // units, while those are to be written from the values as computed.
    if (options.reportPath && !writeReportFile(*options.reportPath, data, extensions, options.accuracy,
                                                     findings ? &*findings : nullptr, reason))
        return fileError(*options.reportPath + ": " + reason);
    // The last file written, so it holds the fitted values, the design's rates and the chosen well
    // functions. The base map's name is changed only now, when nothing after it draws the map.
    if (options.savePath) {
        // The base map stays where it is: its name is made relative to the new folder.
        if (extensions.map.baseMap.used())
            extensions.map.baseMap.file = rebaseBaseMapFile(extensions.map.baseMap.file, projectFolder,
                std::filesystem::absolute(*options.savePath).parent_path().string());
        if (const ProjectFileResult saved = writeProjectFile(*options.savePath, data, extensions); !saved)
            return fileError(saved.message);
    }
    // Judged after the outputs, so a run that ends with status 3 has still written its files. An
    // earlier failure has already returned 1, so 3 means that everything else succeeded.
    if (options.failOn)
        return receptorExit(options.projectPath, data, extensions, *options.failOn);
    return kExitOk;
}

} // namespace sorvan::batch
